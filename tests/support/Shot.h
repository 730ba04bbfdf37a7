#pragma once
// A screenshot read back from its PNG file for window tests: RGB pixels by position.
//
//   const fwtest::Shot shot = fwtest::Shot::load(file);
//   EXPECT_GT(shot.share({0, 0}, {100, 40}, isText), 0.05f);

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <vector>

#include <stb_image.h>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace fwtest {

struct Shot {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    // Empty when the file cannot be read as an image.
    static Shot load(const std::filesystem::path& file) {
        Shot shot;
        int channels = 0;
        unsigned char* pixels = stbi_load(file.c_str(), &shot.width, &shot.height, &channels, 3);
        if (!pixels) return {};
        shot.rgb.assign(pixels, pixels + static_cast<std::size_t>(shot.width) * shot.height * 3);
        stbi_image_free(pixels);
        return shot;
    }

    // The colour (0 to 1) at a pixel, clamped into the image; y down from the top.
    glm::vec3 at(glm::vec2 p) const {
        const int x = std::clamp(static_cast<int>(p.x), 0, width - 1);
        const int y = std::clamp(static_cast<int>(p.y), 0, height - 1);
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return glm::vec3(rgb[i], rgb[i + 1], rgb[i + 2]) / 255.0f;
    }

    // The share of pixels in [lo, hi) that pass the test.
    float share(glm::vec2 lo, glm::vec2 hi, bool (*test)(const glm::vec3&)) const {
        int hits = 0, all = 0;
        for (float y = lo.y; y < hi.y; y += 1) {
            for (float x = lo.x; x < hi.x; x += 1, ++all) hits += test(at({x, y})) ? 1 : 0;
        }
        return all ? static_cast<float>(hits) / all : 0.0f;
    }
};

}  // namespace fwtest

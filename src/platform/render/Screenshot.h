#pragma once
// Screenshots of the game view: drawn again into an offscreen framebuffer at a whole multiple
// of the window's size (so a 1280x720 window gives a sharp 2560x1440 image at scale 2) and
// written as PNG. Every outcome is logged; a failure leaves no partial file behind.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

namespace fw {

inline constexpr int kMaxScreenshotScale = 8;

// Draws the view into an image of windowSize * scale pixels and saves it to `file`.
// `drawView` is called once with the offscreen target bound and the image size; it draws the
// world (and later the interface) exactly as for the window. False on a window without area,
// a scale outside 1..kMaxScreenshotScale, an image larger than the GPU can draw, or a file
// that cannot be written.
bool saveScreenshot(const std::filesystem::path& file, glm::ivec2 windowSize, int scale,
                    const std::function<void(glm::ivec2 imageSize)>& drawView);

// Writes RGB pixels given bottom row first (as OpenGL reads them) as a PNG with the top row
// first. Written beside the target and renamed into place, so an existing file is only ever
// replaced whole. Reorders `bottomUpRgb` in place.
bool writePng(const std::filesystem::path& file, glm::ivec2 size,
              std::vector<std::uint8_t>& bottomUpRgb);

}  // namespace fw

// Shadows seen in screenshots: the ground beside a box, away from the sun, is darker in each
// shadow mode than with shadows off, and only where a shadow belongs.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "RenderFixture.h"

namespace fw {
namespace {

struct Caster {
    glm::vec3 at;
    glm::vec3 size;
    bool casts = true;
};

struct Probe {
    glm::vec3 at;  // a world point the camera sees
    bool shadowed;
};

struct ShadowCase {
    const char* name;
    std::vector<Caster> casters;
    std::vector<Probe> probes;
};

// The sun slants down towards +x: a box's shadow lies on its +x side.
Lighting slantingSun() {
    Lighting lighting;
    lighting.sunDirection = glm::normalize(glm::vec3(1, -1, 0));
    return lighting;
}

float brightness(const glm::vec3& c) {
    return (c.r + c.g + c.b) / 3;
}

class Shadows : public RenderTest {
  protected:
    Camera camera_ = Camera::lookingAt({0, 14, 10}, {0, 0, 0});

    fwtest::Shot shootIn(ShadowMode mode, const ShadowCase& c) {
        DrawList list;
        list.add(renderer().primitive(Primitive::Plane),
                 glm::scale(glm::mat4(1), glm::vec3(400, 1, 400)), {0.45f, 0.66f, 0.31f, 1});
        for (const Caster& caster : c.casters) {
            list.add(renderer().primitive(Primitive::Box),
                     glm::scale(glm::translate(glm::mat4(1), caster.at), caster.size),
                     {0.8f, 0.3f, 0.2f, 1}, caster.casts);
        }
        renderer().setShadowMode(mode);
        EXPECT_EQ(renderer().shadowMode(), mode);
        fwtest::Shot image = shoot(list, camera_, slantingSun(), 1);
        renderer().setShadowMode(ShadowMode::Auto);
        return image;
    }

    // The pixel a world point lands on, top row first.
    glm::vec3 pixelAt(const fwtest::Shot& image, const glm::vec3& world) const {
        const float aspect = static_cast<float>(image.width) / image.height;
        const glm::vec4 clip = camera_.projection(aspect) * camera_.view() * glm::vec4(world, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        const int x = static_cast<int>((ndc.x * 0.5f + 0.5f) * image.width);
        const int y = static_cast<int>((0.5f - ndc.y * 0.5f) * image.height);
        return image.at(glm::vec2(x, y));  // clamped into the image
    }
};

TEST_F(Shadows, FallAwayFromTheSunOnlyFromCastersWithinReach) {
    // Straight up the sun's ray from (2, 0, 0), far beyond the sun's box over the view.
    const glm::vec3 upTheRay = glm::vec3(2, 0, 0) + glm::vec3(-1, 1, 0) * 70.0f;
    const ShadowCase cases[] = {
        {"a box shadows the ground beside it and not its own sunlit top",
         {{{0, 1.5f, 0}, {1, 3, 1}}},
         {{{2, 0, 0}, true}, {{-2, 0, 0}, false}, {{2, 0, 3}, false}, {{0, 3, 0}, false}}},
        {"a box that casts no shadow", {{{0, 1.5f, 0}, {1, 3, 1}, false}}, {{{2, 0, 0}, false}}},
        {"a caster far up towards the sun", {{upTheRay, {2, 2, 2}}}, {{{2, 0, 0}, true}}},
        {"a box beyond the shadows' reach", {{{0, 1.5f, -80}, {1, 3, 1}}}, {{{2, 0, -80}, false}}},
    };
    for (const ShadowCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fwtest::Shot off = shootIn(ShadowMode::Off, c);
        ASSERT_FALSE(off.rgb.empty());
        for (ShadowMode mode : {ShadowMode::Blobs, ShadowMode::Map}) {
            SCOPED_TRACE(std::string(shadowModeName(mode)));
            const fwtest::Shot on = shootIn(mode, c);
            ASSERT_FALSE(on.rgb.empty());
            EXPECT_EQ(renderer().stats().shadowCasters > 0,
                      c.casters.front().casts && c.probes.front().shadowed);
            for (const Probe& probe : c.probes) {
                const float lit = brightness(pixelAt(off, probe.at));
                const float seen = brightness(pixelAt(on, probe.at));
                if (probe.shadowed) {
                    EXPECT_LT(seen, 0.8f * lit) << "no shadow at " << probe.at.x << ", "
                                                << probe.at.y << ", " << probe.at.z;
                } else {
                    EXPECT_NEAR(seen, lit, 2.5f / 255)
                        << "darkened at " << probe.at.x << ", " << probe.at.y << ", " << probe.at.z;
                }
            }
        }
    }
}

}  // namespace
}  // namespace fw

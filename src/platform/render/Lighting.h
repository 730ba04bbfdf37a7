#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace fw {

// How the world is lit this frame. Colours are sRGB. The defaults are a clear late morning
// over the fields.
struct Lighting {
    // The way sunlight travels (from the sun towards the ground).
    glm::vec3 sunDirection = glm::normalize(glm::vec3(0.5f, -0.72f, 0.48f));
    glm::vec3 sunColour{1.0f, 0.96f, 0.86f};
    // Light from the open sky onto faces that look up, and bounced off the ground onto faces
    // that look down; sides get the blend of both.
    glm::vec3 ambientSky{0.52f, 0.60f, 0.72f};
    glm::vec3 ambientGround{0.36f, 0.33f, 0.27f};
    // The clear colour behind everything.
    glm::vec3 sky{0.58f, 0.78f, 0.93f};
    // Distance fog: none before fogStart metres from the camera, full fogColour at fogEnd.
    glm::vec3 fogColour{0.72f, 0.84f, 0.93f};
    float fogStart = 60.0f;
    float fogEnd = 320.0f;
};

}  // namespace fw

#pragma once
// Where shadows are drawn from, as plain maths (no GL): the sun's box over the near part of the
// view, and the patch of ground a caster darkens when shadows are round blobs.

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "render/Camera.h"

namespace fw {

// The part of the world that gets shadows this frame: a sphere around the camera's view out to
// a distance, seen by the sun through an orthographic box.
struct SunView {
    glm::vec3 centre{0.0f};
    float radius = 0;
    // World to the box's clip space (-1 to 1 on each axis; the sun looks down its -z). Only
    // the sides and the far end bound it: casters nearer the sun than the box still cast (the
    // shadow pass clamps their depth).
    glm::mat4 viewProjection{1.0f};
    // Looking straight down over the same sphere: world x and z to 0..1 over the blob map,
    // as uv = (xz - origin) * scale.
    glm::vec2 groundOrigin{0.0f};
    float groundScale = 0;
};

// The sun's view of what the camera sees within `distance` metres. The sphere's size depends
// only on the camera's lens and the distance, never on where it turns, and its centre moves in
// whole texels of a `mapSize` map: so shadow edges keep still while the camera moves.
// `sunDirection` is the way the light travels (it need not be normalised; straight down when
// zero).
SunView fitSunView(const Camera& camera, float aspect, const glm::vec3& sunDirection,
                   float distance, int mapSize);

// Where a caster's round shadow lies on the ground (y = 0): the unit plane primitive placed
// over the caster's shape pushed along the sunlight onto the ground, as an ellipse that fits
// it (a tall thing casts a long shadow away from the sun, a flat one a patch under itself).
// The plane's [-0.5, 0.5] square maps onto the ellipse's bounding square, so a disc drawn
// within it is the shadow.
glm::mat4 blobOnGround(const glm::mat4& world, const glm::vec3& sunDirection);

}  // namespace fw

/*
 * Turns a shape description into a Bullet shape in two steps. check returns an empty string for a
 * usable description and otherwise the reason it is refused. build does not repeat those tests, so
 * check has to pass first: a zero normal or an empty height list would break it. The result
 * carries the shape together with the heights and offset a heightfield needs.
 */
#include "physics/internal/ShapeFactory.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btStaticPlaneShape.h>

namespace fw {

namespace {

// Bullet keeps a collision margin inside boxes; on a box thinner than two margins the
// margin would swallow the box, so small boxes get a proportionally small one.
constexpr float kBoxMarginShare = 0.2f;

// The comparison alone would let infinity through; NaN fails both tests.
bool positive(float v) {
    return std::isfinite(v) && v > 0.0f;
}

btVector3 toBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}

}  // namespace

std::string ShapeFactory::check(const ShapeDesc& desc) {
    switch (desc.kind) {
        case ShapeKind::Box:
            if (positive(desc.halfExtents.x) && positive(desc.halfExtents.y) &&
                positive(desc.halfExtents.z)) {
                return {};
            }
            return "box half extents must be finite and above 0";
        case ShapeKind::Sphere:
            return positive(desc.radius) ? "" : "sphere radius must be finite and above 0";
        case ShapeKind::Capsule:
            // Height is measured over both caps, so exactly twice the radius is allowed and leaves
            // no straight part.
            if (positive(desc.radius) && std::isfinite(desc.height) &&
                desc.height >= 2.0f * desc.radius) {
                return {};
            }
            return "capsule needs a radius above 0 and a height of at least twice the radius";
        case ShapeKind::Plane: {
            const float length = glm::length(desc.planeNormal);
            // Any usable length will do, as build normalizes the normal.
            return std::isfinite(length) && length > 1e-6f ? "" : "plane normal must not be 0";
        }
        case ShapeKind::Heightfield:
            return checkHeightfield(desc);
    }
    return "unknown shape kind";
}

std::string ShapeFactory::checkHeightfield(const ShapeDesc& desc) {
    if (desc.columns < 2 || desc.rows < 2) return "heightfield needs at least 2 x 2 samples";
    // Both counts are widened before multiplying, so the product is not computed in a narrower
    // type.
    if (desc.heights.size() != size_t(desc.columns) * size_t(desc.rows)) {
        return "heightfield needs columns x rows heights";
    }
    if (!positive(desc.cellSize)) return "heightfield cell size must be finite and above 0";
    const bool finite = std::all_of(desc.heights.begin(), desc.heights.end(),
                                    [](float h) { return std::isfinite(h); });
    return finite ? "" : "heightfield heights must be finite";
}

BuiltShape ShapeFactory::build(const ShapeDesc& desc) {
    BuiltShape built;
    switch (desc.kind) {
        case ShapeKind::Box:
            return buildBox(desc);
        case ShapeKind::Sphere:
            built.shape = std::make_unique<btSphereShape>(desc.radius);
            break;
        case ShapeKind::Capsule:
            // Bullet wants the distance between the cap centres: radius 0.5 and height 2 give 1.
            built.shape =
                std::make_unique<btCapsuleShape>(desc.radius, desc.height - 2.0f * desc.radius);
            break;
        case ShapeKind::Plane:
            // The constant 0 puts the plane through the collider's origin.
            built.shape =
                std::make_unique<btStaticPlaneShape>(toBt(glm::normalize(desc.planeNormal)), 0.0f);
            break;
        case ShapeKind::Heightfield:
            return buildHeightfield(desc);
    }
    // An unknown kind arrives here with a null shape.
    return built;
}

BuiltShape ShapeFactory::buildBox(const ShapeDesc& desc) {
    auto box = std::make_unique<btBoxShape>(toBt(desc.halfExtents));
    const glm::vec3& h = desc.halfExtents;
    const float smallest = std::min({h.x, h.y, h.z});
    // The margin is only ever lowered: a smallest half extent of 0.05 caps it at 0.01. Bullet's
    // box keeps its outer size when the margin changes.
    box->setMargin(std::min(box->getMargin(), smallest * kBoxMarginShare));
    BuiltShape built;
    built.shape = std::move(box);
    return built;
}

// Bullet centres a heightfield on the middle of its height range; the offset moves it back so
// that heights are measured from the collider's y.
BuiltShape ShapeFactory::buildHeightfield(const ShapeDesc& desc) {
    BuiltShape built;
    // Bullet keeps a pointer to the samples instead of copying them, so this buffer must live as
    // long as the shape and never reallocate.
    built.heights = desc.heights;
    const auto [low, high] = std::minmax_element(built.heights.begin(), built.heights.end());
    const float minHeight = *low;
    const float maxHeight = *high;
    // The 1 makes y the up axis; false leaves the quad diagonals unflipped.
    auto field = std::make_unique<btHeightfieldTerrainShape>(
        desc.columns, desc.rows, built.heights.data(), minHeight, maxHeight, 1, false);
    // Bullet spaces samples one unit apart, so x and z are scaled: 5 columns at cell size 2 span 8
    // units. Heights keep their scale.
    field->setLocalScaling(btVector3(desc.cellSize, 1.0f, desc.cellSize));
    built.shape = std::move(field);
    // Heights from 2 to 10 sit at -4 to 4 in Bullet's shape; the offset of 6 restores them.
    built.offset.setOrigin(btVector3(0.0f, 0.5f * (minHeight + maxHeight), 0.0f));
    return built;
}

}  // namespace fw

/*
 * Builds a farm as a flat list of scaled primitives, each a mesh id, a transform and a colour.
 * fillDemoScene asks the renderer for the meshes once and hands them with the list to the helpers,
 * which only append. Tractor parts go through the tractor's own matrix; the rest is placed
 * straight in the world, y up, with the far side towards lower z. Tree planting comes last,
 * because it tops the list up to a target size. No random state is used, so equal sizes give the
 * same farm.
 */
#include "support/DemoScene.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "render/Renderer.h"

namespace fw {
namespace {

constexpr float kCropSpacing = 0.6f;
constexpr glm::vec4 kSoil{0.50f, 0.36f, 0.24f, 1};
constexpr glm::vec4 kTrack{0.62f, 0.55f, 0.43f, 1};
constexpr glm::vec4 kTractorRed{0.82f, 0.17f, 0.12f, 1};
constexpr glm::vec4 kGlass{0.30f, 0.40f, 0.48f, 1};
constexpr glm::vec4 kTyre{0.14f, 0.14f, 0.15f, 1};
constexpr glm::vec4 kRim{0.93f, 0.80f, 0.28f, 1};
constexpr glm::vec4 kSteel{0.30f, 0.30f, 0.32f, 1};
constexpr glm::vec4 kBark{0.45f, 0.31f, 0.20f, 1};
constexpr glm::vec4 kLeaves{0.26f, 0.52f, 0.22f, 1};
constexpr glm::vec4 kPine{0.17f, 0.40f, 0.25f, 1};
constexpr glm::vec4 kWood{0.74f, 0.60f, 0.42f, 1};
constexpr glm::vec4 kStraw{0.92f, 0.81f, 0.47f, 1};
constexpr glm::vec4 kBarnRed{0.66f, 0.20f, 0.16f, 1};
constexpr glm::vec4 kRoof{0.38f, 0.38f, 0.42f, 1};
constexpr glm::vec4 kWhite{0.94f, 0.93f, 0.90f, 1};

// Placement helpers: position, then a turn about y (degrees), then size.
glm::mat4 place(const glm::vec3& at, const glm::vec3& size, float yawDegrees = 0) {
    glm::mat4 m = glm::translate(glm::mat4(1), at);
    m = glm::rotate(m, glm::radians(yawDegrees), glm::vec3(0, 1, 0));
    // The size is multiplied in last, so it acts on the mesh first, along its own axes; scaling
    // after the turn would skew the shape.
    return glm::scale(m, size);
}

// A cylinder lying along x (a wheel's axle direction is set by the caller's parent turn).
glm::mat4 lyingAlongZ(const glm::mat4& parent, const glm::vec3& at, float radius, float width) {
    glm::mat4 m = glm::translate(parent, at);
    // The quarter turn about x lays the cylinder's y axis along the parent's z, which is why the
    // width goes into the y scale below.
    m = glm::rotate(m, glm::radians(90.0f), glm::vec3(1, 0, 0));
    return glm::scale(m, glm::vec3(radius * 2, width, radius * 2));
}

// A cheap repeatable hash in [0, 1) so the field looks grown, not printed.
float jitter(int a, int b) {
    // The arithmetic is unsigned so that overflow wraps, as a hash needs; in int it would be
    // undefined.
    const unsigned h = static_cast<unsigned>(a) * 73856093u ^ static_cast<unsigned>(b) * 19349663u;
    // The shift binds before the mask, leaving 16 bits, so the largest result is 65535 / 65536,
    // just under 1.
    return static_cast<float>((h * 2654435761u) >> 8 & 0xffff) / 65536.0f;
}

// fillDemoScene fills this by position and the members share one type, so a changed order would
// compile and draw the wrong shapes.
struct Meshes {
    MeshId box, cylinder, cone, sphere, plane, wedge;
};

void addWheel(DrawList& list, const Meshes& m, const glm::mat4& body, const glm::vec3& at,
              float radius, float width) {
    list.add(m.cylinder, lyingAlongZ(body, at, radius, width), kTyre);
    // The rim is 6% wider than the tyre, so it shows on both faces: a 0.55 m tyre gets a 0.583 m
    // rim, about 16 mm proud on each side.
    list.add(m.cylinder, lyingAlongZ(body, at, radius * 0.55f, width * 1.06f), kRim);
}

// A tractor 4 m long facing +x in its own frame, standing on y = 0.
void addTractor(DrawList& list, const Meshes& m, const glm::mat4& at) {
    auto part = [&](MeshId mesh, glm::vec3 centre, glm::vec3 size, glm::vec4 colour) {
        list.add(mesh, glm::scale(glm::translate(at, centre), size), colour);
    };
    part(m.box, {0.1f, 0.95f, 0}, {3.4f, 0.55f, 1.1f}, kSteel);          // chassis
    part(m.box, {1.0f, 1.45f, 0}, {1.9f, 0.8f, 1.0f}, kTractorRed);      // bonnet
    part(m.wedge, {2.1f, 1.45f, 0}, {0.3f, 0.8f, 1.0f}, kTractorRed);    // grille slope
    part(m.box, {-0.65f, 1.55f, 0}, {1.5f, 0.9f, 1.5f}, kTractorRed);    // cab base and fenders
    part(m.box, {-0.65f, 2.45f, 0}, {1.3f, 1.0f, 1.3f}, kGlass);         // windows
    part(m.box, {-0.65f, 3.0f, 0}, {1.5f, 0.14f, 1.5f}, kWhite);         // roof
    part(m.cylinder, {1.5f, 2.2f, 0.3f}, {0.12f, 0.9f, 0.12f}, kSteel);  // exhaust
    // Each wheel's centre height equals its radius, which puts its lowest point on the tractor's y
    // = 0.
    addWheel(list, m, at, {-0.9f, 0.85f, 0.95f}, 0.85f, 0.55f);
    addWheel(list, m, at, {-0.9f, 0.85f, -0.95f}, 0.85f, 0.55f);
    addWheel(list, m, at, {1.45f, 0.5f, 0.75f}, 0.5f, 0.35f);
    addWheel(list, m, at, {1.45f, 0.5f, -0.75f}, 0.5f, 0.35f);
}

void addTree(DrawList& list, const Meshes& m, const glm::vec3& at, float height, bool pine) {
    // The trunk spans 0 to 0.4 of the height, and either crown starts below its top (pine at 0.25,
    // leaves at 0.375), so no gap shows.
    list.add(m.cylinder, place(at + glm::vec3(0, height * 0.2f, 0), {0.35f, height * 0.4f, 0.35f}),
             kBark);
    if (pine) {
        list.add(m.cone,
                 place(at + glm::vec3(0, height * 0.55f, 0), glm::vec3(2.6f, height * 0.6f, 2.6f)),
                 kPine);
        list.add(m.cone,
                 place(at + glm::vec3(0, height * 0.8f, 0), glm::vec3(1.8f, height * 0.45f, 1.8f)),
                 kPine);
    } else {
        list.add(m.sphere, place(at + glm::vec3(0, height * 0.65f, 0), glm::vec3(height * 0.55f)),
                 kLeaves);
    }
}

void addField(DrawList& list, const Meshes& m, const DemoSceneSize& size, glm::vec2 corner) {
    const glm::vec2 extent = glm::vec2(size.cropColumns, size.cropRows) * kCropSpacing;
    list.add(m.box,
             place({corner.x + extent.x / 2, 0.04f, corner.y - extent.y / 2},
                   {extent.x + 1.2f, 0.1f, extent.y + 1.2f}),
             kSoil);
    for (int row = 0; row < size.cropRows; ++row) {
        for (int column = 0; column < size.cropColumns; ++column) {
            // One value drives height, turn and colour together: 0 gives a 0.75 m stalk, unturned;
            // values near 1 give about 1.05 m, turned almost 90 degrees and paler.
            const float j = jitter(row, column);
            const float height = 0.75f + 0.3f * j;
            // Stalks stand at cell centres, their feet at 0.09, the top of the soil box (0.04 plus
            // half of 0.1).
            const glm::vec3 at{corner.x + (column + 0.5f) * kCropSpacing, 0.09f + height / 2,
                               corner.y - (row + 0.5f) * kCropSpacing};
            const glm::vec4 colour{0.86f + 0.06f * j, 0.70f + 0.08f * j, 0.30f, 1};
            list.add(m.cone, place(at, {0.5f, height, 0.5f}, j * 90.0f), colour, false);
        }
    }
}

// Posts and two rails along the near edge of the field.
void addFence(DrawList& list, const Meshes& m, float fromX, float toX, float z) {
    // The 0.01 keeps the post at toX when the repeated adding rounds slightly past it.
    for (float x = fromX; x <= toX + 0.01f; x += 2.5f) {
        list.add(m.box, place({x, 0.55f, z}, {0.16f, 1.1f, 0.16f}), kWood);
    }
    const float length = toX - fromX, middle = (fromX + toX) / 2;
    list.add(m.box, place({middle, 0.85f, z}, {length, 0.1f, 0.06f}), kWood);
    list.add(m.box, place({middle, 0.5f, z}, {length, 0.1f, 0.06f}), kWood);
}

void addBarn(DrawList& list, const Meshes& m, const glm::vec3& at) {
    list.add(m.box, place(at + glm::vec3(0, 2.5f, 0), {9, 5, 7}), kBarnRed);
    list.add(m.box, place(at + glm::vec3(0, 1.6f, 3.52f), {3.4f, 3.2f, 0.06f}), kWhite);  // door
    // Two wedges back to back make the gable roof, each sloping down to one eave.
    list.add(m.wedge, place(at + glm::vec3(0, 6.25f, -1.9f), {9.4f, 2.5f, 3.8f}, 180), kRoof);
    // The halves meet at the ridge over z = 0 and rest on the 5 m walls, reaching 3.8 m out where
    // the walls end at 3.5, so the eaves overhang by 0.3 m.
    list.add(m.wedge, place(at + glm::vec3(0, 6.25f, 1.9f), {9.4f, 2.5f, 3.8f}), kRoof);
}

// Trees on a ring around the farm until the list holds `wanted` items besides the crops.
void plantUntil(DrawList& list, const Meshes& m, std::size_t wanted) {
    // A pine adds three items and a leafy tree two, so the list can end up to two over the target;
    // if it is already reached, nothing is planted.
    for (int i = 0; list.size() < wanted; ++i) {
        const float angle = 2.399963f * static_cast<float>(i);  // the golden angle spreads them
        // Growing with the square root keeps the trees about evenly dense outwards: 55 m for the
        // first, 67 for the second, 79 for the fifth.
        const float radius = 55.0f + 2.0f * std::sqrt(static_cast<float>(i)) * 6.0f;
        addTree(list, m, {std::cos(angle) * radius, 0, std::sin(angle) * radius - 10.0f},
                5.0f + 3.0f * jitter(i, 7), i % 3 == 0);
    }
}

}  // namespace

void fillDemoScene(DrawList& list, const Renderer& renderer, const DemoSceneSize& size) {
    const Meshes m{renderer.primitive(Primitive::Box),   renderer.primitive(Primitive::Cylinder),
                   renderer.primitive(Primitive::Cone),  renderer.primitive(Primitive::Sphere),
                   renderer.primitive(Primitive::Plane), renderer.primitive(Primitive::Wedge)};
    // The list may already hold items, and plantUntil compares its whole size, so these are added
    // to the target.
    const std::size_t before = list.size();
    list.add(m.plane, place({0, 0, 0}, {900, 1, 900}), glm::vec4(kDemoGroundColour, 1));
    list.add(m.box, place({0, 0.02f, 4.5f}, {120, 0.04f, 5}), kTrack);
    // Raised by 0.04 to stand on the track's top face.
    addTractor(list, m, glm::translate(glm::mat4(1), glm::vec3(-3.0f, 0.04f, 4.5f)));
    addFence(list, m, -16.0f, 16.0f, 1.6f);
    for (int i = 0; i < 3; ++i) {
        list.add(m.cylinder, lyingAlongZ(glm::mat4(1), {6.0f + 1.7f * i, 0.75f, 8.6f}, 0.75f, 1.3f),
                 kStraw);
    }
    addBarn(list, m, {21, 0, -15});
    addTree(list, m, {-22, 0, -6}, 7, false);
    addTree(list, m, {14, 0, 11}, 6, true);
    addTree(list, m, {-19, 0, -16}, 8, false);
    addTree(list, m, {30, 0, -9}, 7, true);
    const float width = static_cast<float>(size.cropColumns) * kCropSpacing;
    addField(list, m, size, {-width / 2, 0.6f});
    // Must match the one item per cell that addField adds. The soil counts among the others, which
    // come to 50 before planting, so otherObjects up to 50 adds no trees.
    const std::size_t crops = static_cast<std::size_t>(size.cropRows) * size.cropColumns;
    // Without the clamp a negative otherObjects would turn into a huge unsigned target.
    plantUntil(list, m, before + crops + static_cast<std::size_t>(std::max(size.otherObjects, 0)));
}

// The view is fixed and does not follow DemoSceneSize; the second point lies inside the default
// field.
Camera demoCamera() {
    return Camera::lookingAt({-11.0f, 7.0f, 17.0f}, {1.5f, 0.5f, -3.5f});
}

}  // namespace fw

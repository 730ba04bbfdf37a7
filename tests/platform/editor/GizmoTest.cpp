// The marker a Gizmo asks the editor to draw: by the object's name without fields (a small red
// sphere for "COM", a yellow cube otherwise), each field overriding its part, centred on the
// object's world position whatever its rotation and scale.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "EditorTestScene.h"
#include "editor/Gizmo.h"
#include "scene/World.h"

namespace fw {
namespace {

TEST(GizmoMarkers, FollowTheNameUnlessFieldsSayOtherwise) {
    fwtest::registerTestTypes();
    using Shape = GizmoMarker::Shape;
    struct Case {
        const char* name;
        std::string shape;
        Color colour;
        float size;
        Shape wantShape;
        Color wantColour;
        float wantSize;
    };
    const Color none{0, 0, 0, 0};
    const Color blue{0, 0, 1, 1};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"COM", "auto", none, 0, Shape::SolidSphere, Gizmo::kComColour, 0.01f},
        {"Post", "auto", none, 0, Shape::WireCube, Gizmo::kCubeColour, 1},
        {"com", "auto", none, 0, Shape::WireCube, Gizmo::kCubeColour, 1},
        {"COM", "cube", none, 0, Shape::WireCube, Gizmo::kCubeColour, 1},
        {"Post", "sphere", blue, 0.5f, Shape::SolidSphere, blue, 0.5f},
        {"Post", "pyramid", none, -2, Shape::WireCube, Gizmo::kCubeColour, 1},
        {"COM", "auto", none, nan, Shape::SolidSphere, Gizmo::kComColour, 0.01f},
        {"Post", "cube", none, std::numeric_limits<float>::infinity(), Shape::WireCube,
         Gizmo::kCubeColour, 1},
    };
    World world;
    SceneObject& parent = world.createObject("Parent");
    parent.setPosition({10, 0, 0});
    parent.setLocalAngles({0, 90, 0});
    parent.setLocalScale(Vec3(3));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.shape + " " + std::to_string(c.size));
        SceneObject& o = world.createObject(c.name, &parent);
        o.setLocalPosition({1, 2, 0});
        Gizmo& g = o.addComponent<Gizmo>();
        g.shape = c.shape;
        g.colour = c.colour;
        g.size = c.size;
        const GizmoMarker m = g.marker();
        EXPECT_EQ(m.shape, c.wantShape);
        EXPECT_EQ(m.colour, c.wantColour);
        EXPECT_FLOAT_EQ(m.size, c.wantSize);
        EXPECT_NEAR(glm::distance(m.centre, o.position()), 0, 1e-5f);
        o.destroy();
    }
}

}  // namespace
}  // namespace fw

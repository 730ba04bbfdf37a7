// Picking in the 3D view without a window: the ray through the cursor lands where the renderer
// draws (a left-handed camera's mirror included), meets meshes on the faces that are drawn,
// and the scene picker takes the nearest of what is shown.
#include <optional>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "EditorTestScene.h"
#include "editor/Gizmo.h"
#include "editor/PickRay.h"
#include "editor/ScenePicker.h"
#include "render/MeshRenderer.h"
#include "render/Primitives.h"
#include "scene/World.h"

namespace fw {
namespace {

const glm::vec2 kView{1280, 720};

// Where the renderer draws a world point, in view pixels (y down), and its depth in [-1, 1].
glm::vec3 drawnAt(const Camera& camera, glm::vec2 view, const glm::vec3& p) {
    const glm::vec4 clip = camera.projection(view.x / view.y) * camera.view() * glm::vec4(p, 1);
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return {(ndc.x + 1) / 2 * view.x, (1 - ndc.y) / 2 * view.y, ndc.z};
}

glm::mat4 placed(glm::vec3 position, glm::vec3 scale = glm::vec3(1), float yawDegrees = 0) {
    return glm::scale(glm::rotate(glm::translate(glm::mat4(1), position), glm::radians(yawDegrees),
                                  glm::vec3(0, 1, 0)),
                      scale);
}

TEST(PickRay, PassesThroughWhatIsDrawnUnderTheCursor) {
    Camera right = Camera::lookingAt({3, 4, -10}, {0, 1, 0});
    Camera left = right;
    left.leftHanded = true;
    Camera wide = left;
    wide.verticalFovDegrees = 80;
    struct Case {
        const char* name;
        const Camera* camera;
        glm::vec2 view;
    };
    const Case cases[] = {
        {"right-handed", &right, kView},
        {"left-handed", &left, kView},
        {"left-handed, wide", &wide, kView},
        // Narrower than the reference shape: the view widens vertically.
        {"left-handed, portrait", &left, {720, 1280}},
    };
    const glm::vec2 cursors[] = {{0, 0}, {100, 650}, {640, 360}, {1000, 50}, {719, 719}};
    for (const Case& c : cases) {
        for (const glm::vec2 cursor : cursors) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(cursor.x) + "," +
                         std::to_string(cursor.y));
            const PickRay ray = pickRayThrough(*c.camera, cursor, c.view);
            EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
            const glm::vec3 far = drawnAt(*c.camera, c.view, ray.at(50));
            EXPECT_NEAR(far.x, cursor.x, 0.05f);
            EXPECT_NEAR(far.y, cursor.y, 0.05f);
            // The ray's range is the drawn depth range.
            EXPECT_NEAR(drawnAt(*c.camera, c.view, ray.at(ray.nearest)).z, -1, 1e-3f);
            EXPECT_NEAR(drawnAt(*c.camera, c.view, ray.at(ray.farthest)).z, 1, 1e-3f);
        }
    }
    // A view without a size (a minimised window) looks straight ahead.
    const PickRay centre = pickRayThrough(left, {10, 10}, {0, 0});
    EXPECT_NEAR(glm::distance(centre.direction, left.rotation * glm::vec3(0, 0, -1)), 0, 1e-5f);
}

TEST(PickRay, ALeftHandedCameraMeetsTheBoxWhereItIsDrawnNotItsMirrorImage) {
    Camera camera = Camera::lookingAt({0, 0, -10}, {0, 0, 0});
    camera.leftHanded = true;
    const glm::mat4 box = placed({3, 0, 0});
    const MeshData mesh = makeBox();
    const glm::vec2 drawn(drawnAt(camera, kView, {3, 0, 0}));
    ASSERT_GT(std::abs(drawn.x - kView.x / 2), 100) << "the box is drawn off centre";
    EXPECT_TRUE(hitMesh(pickRayThrough(camera, drawn, kView), box, mesh));
    const glm::vec2 mirror(kView.x - drawn.x, drawn.y);
    EXPECT_FALSE(hitMesh(pickRayThrough(camera, mirror, kView), box, mesh));
}

TEST(PickRay, MeetsMeshesOnTheFacesThatAreDrawn) {
    // From 10 m before the origin, looking along +z; off the axis, so it meets faces inside
    // their triangles and not on a shared edge.
    const PickRay ray{{0.1f, 0.2f, -10}, {0, 0, 1}, 0.3f, 600};
    const float facetError = 0.04f;  // a faceted sphere lies inside the round one by this much
    const MeshData box = makeBox(), plane = makePlane(), sphere = makeSphere(6, 12);
    struct Case {
        const char* name;
        const MeshData* mesh;
        glm::mat4 world;
        MeshSide side;
        std::optional<float> want;
        float within = 1e-3f;
    };
    const Case cases[] = {
        {"box ahead", &box, placed({0, 0, 0}), MeshSide::Entering, 9.5f},
        {"box ahead, its far side", &box, placed({0, 0, 0}), MeshSide::Leaving, 10.5f},
        {"box turned 30 degrees", &box, placed({0, 0, 0}, glm::vec3(1), 30), MeshSide::Entering,
         10 - (0.5f + 0.5f * 0.1f) / std::cos(glm::radians(30.0f))},
        {"box mirrored by its placement", &box, placed({0, 0, 0}, {-2, 1, 1}), MeshSide::Entering,
         9.5f},
        {"box stretched along the ray", &box, placed({0, 0, 0}, {1, 1, 4}), MeshSide::Entering,
         8.0f},
        {"box beside the ray", &box, placed({1.2f, 0, 0}), MeshSide::Entering, std::nullopt},
        {"box behind the camera", &box, placed({0, 0, -20}), MeshSide::Entering, std::nullopt},
        {"box around the camera", &box, placed({0, 0, -10}, glm::vec3(4)), MeshSide::Entering,
         std::nullopt},
        {"box nearer than the near plane", &box, placed({0, 0, -9.8f}, {1, 1, 0.1f}),
         MeshSide::Entering, std::nullopt},
        {"box beyond the far plane", &box, placed({0, 0, 700}), MeshSide::Entering, std::nullopt},
        {"sphere, radius 0.5", &sphere, placed({0, 0, 0}), MeshSide::Entering,
         10 - std::sqrt(0.25f - 0.05f), facetError},
        // A plane is one face: seen from its back it is not drawn.
        {"plane stood up, facing the camera", &plane,
         glm::rotate(glm::mat4(1), glm::radians(-90.0f), glm::vec3(1, 0, 0)), MeshSide::Entering,
         10.0f},
        {"plane stood up, facing away", &plane,
         glm::rotate(glm::mat4(1), glm::radians(90.0f), glm::vec3(1, 0, 0)), MeshSide::Entering,
         std::nullopt},
        // Flattened, it is still drawn as its face.
        {"box flattened along the ray", &box, placed({0, 0, 0}, {1, 1, 0}), MeshSide::Entering,
         10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<float> hit = hitMesh(ray, c.world, *c.mesh, c.side);
        ASSERT_EQ(hit.has_value(), c.want.has_value());
        if (hit) {
            EXPECT_NEAR(*hit, *c.want, c.within);
            // The quick test never turns away what the triangles meet.
            EXPECT_TRUE(reachesUnitCube(ray, c.world));
        }
    }
    EXPECT_FALSE(reachesUnitCube(ray, placed({1.2f, 0, 0})));
    EXPECT_FALSE(reachesUnitCube(ray, placed({0, 0, -20})));

    // Indices past the mesh's vertices are skipped, not read.
    MeshData broken = box;
    broken.indices.insert(broken.indices.begin(), {0, 1, 9999});
    const std::optional<float> hit = hitMesh(ray, placed({0, 0, 0}), broken);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(*hit, 9.5f, 1e-3f);
}

class ScenePicking : public ::testing::Test {
  protected:
    void SetUp() override { fwtest::registerTestTypes(); }

    SceneObject& shape(const char* name, const char* kind, glm::vec3 at,
                       SceneObject* parent = nullptr) {
        SceneObject& o = world.createObject(name, parent);
        o.setPosition(at);
        o.addComponent<MeshRenderer>().setShape(kind);
        return o;
    }
    SceneObject& marker(const char* name, const char* kind, glm::vec3 at, float size) {
        SceneObject& o = world.createObject(name);
        o.setPosition(at);
        Gizmo& g = o.addComponent<Gizmo>();
        g.shape = kind;
        g.size = size;
        return o;
    }
    SceneObject* picked(const PickRay& ray = kAhead) { return picker.pick(world, ray).object; }

    // From 10 m before the origin, looking along +z, a little off the axis.
    inline static const PickRay kAhead{{0.1f, 0.2f, -10}, {0, 0, 1}, 0.3f, 600};
    World world;
    ScenePicker picker;
};

TEST_F(ScenePicking, TheNearestShapeShownWins) {
    SceneObject& far = shape("Far", "box", {0, 0, 5});
    SceneObject& near = shape("Near", "sphere", {0, 0, 0});
    shape("Nearer", "box", {0, 0, -3}).setActive(false);
    EXPECT_EQ(picked(), &near);
    const ScenePicker::Hit hit = picker.pick(world, kAhead);
    EXPECT_NEAR(hit.distance, 10 - std::sqrt(0.25f - 0.05f), 0.04f);

    // Hidden in whatever way the renderer does not draw it, the nearer one is passed through.
    near.component<MeshRenderer>()->setEnabled(false);
    EXPECT_EQ(picked(), &far);
    near.component<MeshRenderer>()->setEnabled(true);
    near.component<MeshRenderer>()->setShape("blob");
    EXPECT_EQ(picked(), &far);
    near.component<MeshRenderer>()->setShape("sphere");
    SceneObject& holder = world.createObject("Holder");
    shape("Child", "box", {0, 0, -1}, &holder);
    holder.setActive(false);
    EXPECT_EQ(picked(), &near);

    // The child of a moved parent is met where its world placement puts it.
    holder.setActive(true);
    holder.setPosition({0, 0, -2});
    EXPECT_EQ(picked(), holder.child(0));

    // Sky: nothing.
    EXPECT_EQ(picked({{0.1f, 0.2f, -10}, {0, 1, 0}, 0.3f, 600}), nullptr);
}

TEST_F(ScenePicking, MarkersArePickedASphereAsDrawnAWireCubeByItsFarSide) {
    SceneObject& wall = shape("Wall", "box", {0, 0, 10});
    SceneObject& spawn = marker("SpawnPoint", "cube", {0, 0, 0}, 2);
    EXPECT_EQ(picked(), &spawn);
    // What stands inside the cube is nearer than its far side.
    SceneObject& post = shape("Post", "cylinder", {0, 0, 0});
    EXPECT_EQ(picked(), &post);
    SceneObject& beacon = marker("Beacon", "sphere", {0, 0, -3}, 0.3f);
    EXPECT_EQ(picked(), &beacon);
    // Seen from inside, a cube is not in the way.
    beacon.destroy();
    post.destroy();
    world.runFrame(1.0f / 60);
    EXPECT_EQ(picked({{0.1f, 0.2f, -0.5f}, {0, 0, 1}, 0.3f, 600}), &wall);
}

}  // namespace
}  // namespace fw

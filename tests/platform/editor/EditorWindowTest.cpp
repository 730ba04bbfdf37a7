// The editor view over a running scene in a real window, on a virtual display of the test's
// own: its panels and markers are drawn (and go with F1), an edit through the inspector's
// setter shows in the next frame, a click on a panel is the editor's while a click beside
// the panels is the game's, and that click selects what is under it as the hierarchy does.
#include <algorithm>

#include <gtest/gtest.h>

#include "EditorTestScene.h"
#include "WindowRunner.h"
#include "editor/FieldEditing.h"
#include "render/MeshRenderer.h"
#include "scene/World.h"
#include "support/WindowTest.h"

namespace fw {
namespace {

using fwtest::Shot;

bool isPanel(const glm::vec3& c) {
    return glm::all(glm::lessThan(c, glm::vec3(0.16f)));
}
bool isText(const glm::vec3& c) {
    return c.r > 0.6f && c.g > 0.6f && c.b > 0.6f;
}
// The sphere is shaded: its lower side is a darker red.
bool isRed(const glm::vec3& c) {
    return c.r > 0.3f && c.g < 0.15f && c.b < 0.15f;
}
bool isYellow(const glm::vec3& c) {
    return c.r > 0.7f && c.g > 0.6f && c.b < 0.35f;
}
// The hierarchy's highlight behind the selected row: blue over the dark panel.
bool isHighlight(const glm::vec3& c) {
    return c.b > 0.25f && c.b > c.r + 0.12f && c.r < 0.3f;
}

class EditorWindow : public fwtest::WindowTest {
  public:
    EditorWindow() : WindowTest("editor_window") {}

  protected:
    void start() override {
        fwtest::registerTestTypes();
        world_->setSceneSource([](std::string_view) { return fwtest::editorTestScene(); });
        WindowRunner::Settings settings;
        settings.editor = true;
        ASSERT_NO_FATAL_FAILURE(openWindow(settings));
        ASSERT_TRUE(runner_->editor().visible());
        ASSERT_TRUE(world_->loadSceneNow("EditorTest"));
        runner_->editor().select(world_->findPath("Crate"));
        frames(3);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) runner_->frame(1.0f / 60);
    }
    EditorView::Layout layout() {
        int w = 0, h = 0;
        SDL_GetWindowSize(runner_->window().sdlWindow(), &w, &h);
        return EditorView::layoutFor({w, h});
    }
    void push(SDL_Event e) {
        e.key.windowID = SDL_GetWindowID(runner_->window().sdlWindow());
        SDL_PushEvent(&e);
    }
    void pressKey(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        push(e);
        e.type = SDL_KEYUP;
        push(e);
        runner_->frame(1.0f / 60);
    }
    // A click at a window point, the pointer moved there first as a player's would be.
    void click(glm::vec2 at, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_WarpMouseInWindow(runner_->window().sdlWindow(), static_cast<int>(at.x),
                              static_cast<int>(at.y));
        runner_->frame(1.0f / 60);
        pushMouseButton(SDL_MOUSEBUTTONDOWN, at, button);
        runner_->frame(1.0f / 60);
    }
};

TEST_F(EditorWindow, PanelsAndMarkersAreDrawnAndF1TakesThemAway) {
    const EditorView::Layout l = layout();
    const Shot shot = shoot("editor");
    ASSERT_EQ(shot.width, 1280);
    // Dark panels with light writing: the tree's rows, the inspector's fields, the status line.
    const glm::vec2 treeRows{l.hierarchy.max.x, 160};
    EXPECT_GT(shot.share({0, treeRows.y}, l.hierarchy.max, isPanel), 0.95f);
    EXPECT_GT(shot.share({0, 20}, treeRows, isText), 0.01f);
    EXPECT_GT(
        shot.share(l.inspector.min + glm::vec2(0, 20), l.inspector.max - glm::vec2(0, 200), isText),
        0.01f);
    EXPECT_GT(shot.share(l.status.min, l.status.max, isPanel), 0.8f);
    EXPECT_GT(shot.share(l.status.min, l.status.max, isText), 0.01f);
    // The red sphere, and the yellow cube's edges around its centre.
    const glm::vec2 beacon = projected(world_->findPath("Beacon")->position());
    EXPECT_GT(shot.share(beacon - 3.0f, beacon + 3.0f, isRed), 0.9f);
    const glm::vec3 post = world_->findPath("SpawnPoint")->position();
    const glm::vec2 edge = projected(post + glm::vec3(0, 0.5f, -0.5f));
    EXPECT_GT(shot.share(edge - 3.0f, edge + 3.0f, isYellow), 0.05f) << edge.x << "," << edge.y;
    EXPECT_EQ(runner_->editor().markers().size(), 3u);

    // A screenshot at twice the window draws the panels at twice the size.
    const Shot big = shoot("editor_x2", 2);
    ASSERT_EQ(big.width, 2560);
    EXPECT_GT(big.share({0, treeRows.y * 2}, l.hierarchy.max * 2.0f, isPanel), 0.95f);

    pressKey(SDLK_F1);
    EXPECT_FALSE(runner_->editor().visible());
    const Shot game = shoot("game");
    EXPECT_LT(game.share({0, treeRows.y}, l.hierarchy.max, isPanel), 0.05f);
    EXPECT_LT(game.share(beacon - 3.0f, beacon + 3.0f, isRed), 0.1f);
    pressKey(SDLK_F1);
    EXPECT_TRUE(runner_->editor().visible());
    EXPECT_GT(shoot("again").share({0, treeRows.y}, l.hierarchy.max, isPanel), 0.95f);
}

TEST_F(EditorWindow, AnEditThroughTheInspectorShowsInTheNextFrame) {
    SceneObject& crate = *world_->findPath("Crate");
    MeshRenderer& mesh = *crate.component<MeshRenderer>();
    const FieldInfo* colour = mesh.type().field("colour");
    ASSERT_NE(colour, nullptr);
    const glm::vec2 front = projected(crate.position() + glm::vec3(0, 0.3f, -0.76f));
    EXPECT_LT(shoot("before").at(front).r, 0.2f);
    ASSERT_TRUE(setField(mesh, *colour, Color{1, 0, 1, 1}));
    frames(1);
    const glm::vec3 seen = shoot("edited").at(front);
    EXPECT_GT(seen.r, 0.35f);
    EXPECT_GT(seen.b, 0.35f);
    EXPECT_LT(seen.g, 0.15f);

    Gizmo& beacon = *world_->findPath("Beacon")->component<Gizmo>();
    ASSERT_TRUE(setField(beacon, *beacon.type().field("size"), 0.6f));
    frames(1);
    const auto& markers = runner_->editor().markers();
    ASSERT_FALSE(markers.empty());
    EXPECT_TRUE(std::any_of(markers.begin(), markers.end(),
                            [](const GizmoMarker& m) { return m.size == 0.6f; }));
}

TEST_F(EditorWindow, AClickOnAPanelIsTheEditorsAndOneBesideThemIsTheGames) {
    const EditorView::Layout l = layout();
    click((l.hierarchy.min + l.hierarchy.max) / 2.0f);
    EXPECT_FALSE(runner_->input().mouseHeld(MouseButton::Primary)) << "the game saw a panel click";
    EXPECT_EQ(runner_->editor().selection(), world_->findPath("Crate")) << "a panel click picked";
    click((l.hierarchy.max + l.inspector.min) / 2.0f);
    EXPECT_TRUE(runner_->input().mouseHeld(MouseButton::Primary));

    // Hidden, the editor takes nothing.
    SDL_Event up{};
    up.type = SDL_MOUSEBUTTONUP;
    up.button.button = SDL_BUTTON_LEFT;
    up.button.windowID = SDL_GetWindowID(runner_->window().sdlWindow());
    SDL_PushEvent(&up);
    pressKey(SDLK_F1);
    EXPECT_FALSE(runner_->input().mouseHeld(MouseButton::Primary));
    click((l.hierarchy.min + l.hierarchy.max) / 2.0f);
    EXPECT_TRUE(runner_->input().mouseHeld(MouseButton::Primary));
}

// The middle height of the highlighted row in the hierarchy, or -1 when none is drawn.
float highlightedRow(const Shot& shot, const EditorView::PanelRect& tree) {
    float sum = 0;
    int rows = 0;
    for (float y = tree.min.y; y < tree.max.y; y += 1) {
        if (shot.share({tree.min.x + 8, y}, {tree.max.x - 8, y + 1}, isHighlight) > 0.3f) {
            sum += y;
            ++rows;
        }
    }
    return rows ? sum / rows : -1.0f;
}

TEST_F(EditorWindow, AClickInTheViewSelectsWhatIsUnderItAndTheHierarchyShowsIt) {
    const EditorView::Layout l = layout();
    EditorView& editor = runner_->editor();
    // The first row selected; the crate's children are out of sight in its closed node.
    editor.select(world_->findPath("Camera"));
    frames(1);
    const float firstRow = highlightedRow(shoot("camera"), l.hierarchy);
    ASSERT_GT(firstRow, 0);
    editor.select(world_->findPath("Ground"));
    frames(1);
    const float rowPitch = highlightedRow(shoot("ground"), l.hierarchy) - firstRow;
    ASSERT_GT(rowPitch, 10);

    // The handle on top of the crate: the fifth row once the crate's node is opened for it.
    SceneObject& handle = *world_->findPath("Crate/Handle");
    click(projected(handle.position() + glm::vec3(0.1f, 0.075f, -0.05f)));
    EXPECT_EQ(editor.selection(), &handle);
    const float row = highlightedRow(shoot("handle"), l.hierarchy);
    EXPECT_NEAR(row, firstRow + 4 * rowPitch, rowPitch / 3) << "the handle's row is not shown";

    // The crate's front face, then the red sphere marker, each the nearest thing there.
    SceneObject& crate = *world_->findPath("Crate");
    click(projected(crate.position() + glm::vec3(0.3f, -0.2f, -0.75f)));
    EXPECT_EQ(editor.selection(), &crate);
    click(projected(world_->findPath("Beacon")->position()));
    EXPECT_EQ(editor.selection(), world_->findPath("Beacon"));

    // The sky keeps the selection, and so does another button than the left.
    click({(l.hierarchy.max.x + l.inspector.min.x) / 2, 10});
    EXPECT_EQ(editor.selection(), world_->findPath("Beacon"));
    click(projected(crate.position() + glm::vec3(0.3f, -0.2f, -0.75f)), SDL_BUTTON_RIGHT);
    EXPECT_EQ(editor.selection(), world_->findPath("Beacon"));
}

}  // namespace
}  // namespace fw

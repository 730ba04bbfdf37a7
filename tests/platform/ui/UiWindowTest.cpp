// The test scene (ground, a box tractor, 1,000 crops and a canvas with a title, a button, a
// fuel gauge and a slider) in a real window on a virtual display of the test's own: the
// screenshot shows the world and every widget where they belong, and a click synthesized as
// SDL events presses the button.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "TypeList.h"
#include "WindowRunner.h"
#include "audio/AudioSystem.h"
#include "render/OffscreenTarget.h"
#include "render/Renderer.h"
#include "render/SceneRenderer.h"
#include "scene/World.h"
#include "support/WindowTest.h"
#include "ui/TextLabel.h"
#include "ui/UiRenderer.h"
#include "ui/UiSystem.h"

namespace fw {
namespace {

namespace fs = std::filesystem;

using fwtest::Shot;

bool near(const glm::vec3& a, const glm::vec3& b, float tolerance = 4.0f / 255) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(tolerance)));
}

class UiWindow : public fwtest::WindowTest {
  public:
    UiWindow() : WindowTest("ui_window") {}

  protected:
    void start() override {
        registerAllTypes();
        world_->setAssetRoot(FW_ASSET_DIR);
        ASSERT_NO_FATAL_FAILURE(openWindow({}));
        ASSERT_TRUE(world_->loadSceneNow("UITest"));
        for (int i = 0; i < 3; ++i) runner_->frame(1.0f / 60);
    }

    // A point of an element's rectangle, as a fraction of it (0,0 bottom left), in view pixels.
    glm::vec2 pixelOf(const std::string& path, glm::vec2 fraction = {0.5f, 0.5f}) {
        runner_->ui().layout(runner_->window().drawableSize());
        const SceneObject* o = world_->findPath(path);
        EXPECT_NE(o, nullptr) << path;
        const Canvas* canvas = world_->findPath("Canvas")->component<Canvas>();
        return canvas->toView(canvasRectOf(*o).at(fraction));
    }
    const std::string& status() {
        return world_->findPath("Canvas/Status")->component<TextLabel>()->text;
    }
};

bool isWhite(const glm::vec3& c) {
    return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
}

// The share of pixels of the rectangle between two corners (in either order) that pass.
float shareIn(const Shot& shot, glm::vec2 a, glm::vec2 b, bool (*test)(const glm::vec3&)) {
    return shot.share(glm::min(a, b), glm::max(a, b), test);
}

TEST_F(UiWindow, WorldAndEveryWidgetAreWhereTheyBelong) {
    EXPECT_EQ(runner_->scene().meshCount(), 1000u + 1 + 8);
    const Shot shot = shoot("scene");
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 720);
    const Lighting& light = runner_->scene().lighting;

    // The world: sky below the top bar, the ground in front, the tractor's red body, crops.
    EXPECT_TRUE(near(shot.at({1100, 100}), light.sky, 6.0f / 255)) << "sky";
    const glm::vec3 ground = shot.at(projected({-3, 0, -4}));
    EXPECT_TRUE(ground.g > ground.r + 0.1f && ground.g > ground.b + 0.2f) << "ground";
    const glm::vec2 roof = projected(world_->findPath("Tractor/Roof")->position());
    EXPECT_GT(shareIn(shot, roof - 4.0f, roof + 4.0f,
                      [](const glm::vec3& c) { return c.r > 0.5f && c.g < 0.25f && c.b < 0.25f; }),
              0.5f)
        << "tractor roof at " << roof.x << "," << roof.y;
    const glm::vec2 crop = projected(world_->findPath("Field/CropPlant_20_12")->position());
    const glm::vec3 cropColour = shot.at(crop);
    EXPECT_TRUE(cropColour.r > cropColour.b + 0.15f && cropColour.g > cropColour.b) << "crop";

    // The top bar darkens the sky behind it; its title is white text on it.
    const glm::vec3 bar = glm::mix(light.sky, glm::vec3(0.07f, 0.09f, 0.11f), 0.62f);
    EXPECT_TRUE(near(shot.at(pixelOf("Canvas/TopBar", {0.02f, 0.5f})), bar, 6.0f / 255));
    EXPECT_GT(shareIn(shot, pixelOf("Canvas/TopBar/Title", {0.3f, 0.2f}),
                      pixelOf("Canvas/TopBar/Title", {0.7f, 0.8f}), isWhite),
              0.08f);
    // The button's face, away from its caption, and white caption letters.
    EXPECT_TRUE(near(shot.at(pixelOf("Canvas/StartButton", {0.06f, 0.5f})), {0.16f, 0.62f, 0.31f}));
    EXPECT_GT(shareIn(shot, pixelOf("Canvas/StartButton/Caption", {0.2f, 0.3f}),
                      pixelOf("Canvas/StartButton/Caption", {0.8f, 0.7f}), isWhite),
              0.1f);
    // The fuel gauge is 70 % full, clockwise from the top: orange on its right, the dark
    // backing showing at its upper left.
    const glm::vec3 orange{0.98f, 0.62f, 0.13f};
    EXPECT_TRUE(near(shot.at(pixelOf("Canvas/FuelGauge/Fill", {0.93f, 0.5f})), orange));
    EXPECT_TRUE(near(shot.at(pixelOf("Canvas/FuelGauge/Fill", {0.5f, 0.07f})), orange));
    EXPECT_LT(shot.at(pixelOf("Canvas/FuelGauge/Fill", {0.2f, 0.8f})).r, 0.4f);
    // The slider (from -0.5 to 1 at 0.4) has its white handle 60 % of the way up, the fill
    // below it and the dark track above.
    const glm::vec2 low = pixelOf("Canvas/Throttle", {0.5f, 0.0f});
    const glm::vec2 high = pixelOf("Canvas/Throttle", {0.5f, 1.0f});
    const float radius = (pixelOf("Canvas/Throttle", {1, 0}).x - low.x) / 2;
    const glm::vec2 handle = low + (high - low) * 0.6f + glm::vec2(0, radius * 0.8f);
    EXPECT_TRUE(isWhite(shot.at(handle))) << "handle at " << handle.y;
    EXPECT_TRUE(near(shot.at(low + glm::vec2(0, -25)), {0.98f, 0.76f, 0.18f}));
    EXPECT_LT(shot.at(high + glm::vec2(0, 25)).r, 0.4f);
    // The status line.
    EXPECT_GT(shareIn(shot, pixelOf("Canvas/Status", {0.3f, 0.2f}),
                      pixelOf("Canvas/Status", {0.7f, 0.8f}), isWhite),
              0.03f);
}

TEST_F(UiWindow, ASynthesizedClickPressesTheButtonAndItLooksPressedMeanwhile) {
    const glm::vec2 centre = pixelOf("Canvas/StartButton");
    const glm::vec2 face = pixelOf("Canvas/StartButton", {0.06f, 0.5f});
    pushMouseButton(SDL_MOUSEBUTTONDOWN, centre);
    runner_->frame(1.0f / 60);
    EXPECT_EQ(status(), "Press START to begin");
    const Shot held = shoot("held");
    EXPECT_TRUE(near(held.at(face), glm::vec3(0.16f, 0.62f, 0.31f) * 0.78f, 6.0f / 255))
        << "no pressed look";

    pushMouseButton(SDL_MOUSEBUTTONUP, centre);
    runner_->frame(1.0f / 60);
    // Both handlers ran: the status text, and the fuel gauge filled.
    EXPECT_EQ(status(), "Ploughing started");
    const Shot after = shoot("pressed");
    EXPECT_TRUE(
        near(after.at(pixelOf("Canvas/FuelGauge/Fill", {0.2f, 0.8f})), {0.98f, 0.62f, 0.13f}));
    EXPECT_TRUE(near(after.at(face), {0.16f, 0.62f, 0.31f}));
}

TEST_F(UiWindow, TheButtonsKeyAndAClickBesideItBehaveAsAPlayerExpects) {
    pushMouseButton(SDL_MOUSEBUTTONDOWN, pixelOf("Canvas/StartButton", {-0.05f, 0.5f}));
    pushMouseButton(SDL_MOUSEBUTTONUP, pixelOf("Canvas/StartButton", {-0.05f, 0.5f}));
    runner_->frame(1.0f / 60);
    EXPECT_EQ(status(), "Press START to begin");
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    key.key.keysym.scancode = SDL_SCANCODE_SPACE;
    key.key.windowID = SDL_GetWindowID(runner_->window().sdlWindow());
    SDL_PushEvent(&key);
    runner_->frame(1.0f / 60);
    EXPECT_EQ(status(), "Ploughing started");
}

// The start button's key cap ("Space") stands over its top right corner while the keyboard
// was the last thing used (as at the start on a desktop), goes with a click, and comes back
// with a key.
TEST_F(UiWindow, TheKeyHintShowsOverTheButtonsCornerUntilAClick) {
    const float s = world_->findPath("Canvas")->component<Canvas>()->scale();
    const glm::vec2 corner = pixelOf("Canvas/StartButton", {1, 1});
    const glm::vec2 onCap = corner + glm::vec2(-30, -5) * s;  // above the button, on the cap
    auto capShown = [&](const char* name) { return isWhite(shoot(name).at(onCap)); };
    EXPECT_TRUE(capShown("keyboard"));
    const glm::vec2 beside = pixelOf("Canvas/StartButton", {-0.05f, 0.5f});
    pushMouseButton(SDL_MOUSEBUTTONDOWN, beside);
    pushMouseButton(SDL_MOUSEBUTTONUP, beside);
    runner_->frame(1.0f / 60);
    EXPECT_FALSE(capShown("clicked"));
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_q;
    key.key.windowID = SDL_GetWindowID(runner_->window().sdlWindow());
    SDL_PushEvent(&key);
    runner_->frame(1.0f / 60);
    EXPECT_TRUE(capShown("key"));
}

TEST_F(UiWindow, F12SavesNumberedScreenshotsIntoTheDataFolder) {
    for (int i = 0; i < 2; ++i) {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = SDLK_F12;
        key.key.windowID = SDL_GetWindowID(runner_->window().sdlWindow());
        SDL_PushEvent(&key);
        runner_->frame(1.0f / 60);
    }
    EXPECT_TRUE(fs::exists(dir_ / "screenshots" / "screenshot_0001.png"));
    EXPECT_TRUE(fs::exists(dir_ / "screenshots" / "screenshot_0002.png"));
}

// What `fieldwork --screenshot FILE --seconds T --scene S` runs.
TEST_F(UiWindow, ATimedWindowedRunSavesItsLastFrame) {
    runner_.reset();
    World world;
    world.setAssetRoot(FW_ASSET_DIR);
    WindowRunOptions options;
    options.scene = "UITest";
    options.seconds = 0.25;
    options.screenshot = dir_ / "last.png";
    options.dataDir = dir_;
    options.window.vsync = false;
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // SDL's device that plays into nothing
    EXPECT_EQ(runWindowed(options, world), 0);
    unsetenv("SDL_AUDIODRIVER");
    const AudioSystem* audio = world.service<AudioSystem>();
    ASSERT_NE(audio, nullptr);
    EXPECT_FALSE(audio->silent());  // the game in a window is heard
    int w = 0, h = 0, channels = 0;
    ASSERT_TRUE(stbi_info(options.screenshot.c_str(), &w, &h, &channels));
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    EXPECT_GE(world.time().realTime, 0.25 - 1e-6);
    options.scene = "NoSuchScene";
    EXPECT_EQ(runWindowed(options, world), 1);
}

// A dialog over a HUD: a dimmed backdrop, a shadow and a rounded panel, a label and a button
// half under the panel, text and an inset on it. Leaving out what the panel covers changes
// no pixel of the frame (a glyph cut at the panel's edge may differ by one level).
TEST_F(UiWindow, ShrinkingLabelsFitTheirRectanglesAndOthersKeepTheirSize) {
    world_->setSceneSource([](std::string_view) -> std::optional<std::string> {
        return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
          {"name": "Line", "components": [
             {"type": "UiRect", "fields": {"size": [240, 70], "anchoredPosition": [0, 300]}},
             {"type": "TextLabel", "fields": {"text": "BUY 50 · 2000 coins", "fontSize": 60,
                                              "wrap": false, "shrinkToFit": true}}]},
          {"name": "Block", "components": [
             {"type": "UiRect", "fields": {"size": [400, 120]}},
             {"type": "TextLabel", "fields": {"text": "An empty tank stops the tractor. Stand in the fuel pump to fill up.",
                                              "fontSize": 60, "shrinkToFit": true}}]},
          {"name": "Plain", "components": [
             {"type": "UiRect", "fields": {"size": [240, 70], "anchoredPosition": [0, -300]}},
             {"type": "TextLabel", "fields": {"text": "BUY 50 · 2000 coins", "fontSize": 60,
                                              "wrap": false}}]},
          {"name": "Short", "components": [
             {"type": "UiRect", "fields": {"size": [400, 100], "anchoredPosition": [500, 0]}},
             {"type": "TextLabel", "fields": {"text": "OK", "fontSize": 60, "shrinkToFit": true}}]}
        ]}]})";
    });
    ASSERT_TRUE(world_->loadSceneNow("Fit"));
    runner_->frame(1.0f / 60);
    runner_->frame(1.0f / 60);
    struct Laid {
        float widest, height, boxWidth, boxHeight;
        int size;
    };
    auto laid = [&](const std::string& name) {
        const std::string path = "Canvas/" + name;
        const TextLayout& l = world_->findPath(path)->component<TextLabel>()->layout();
        const glm::vec2 a = pixelOf(path, {0, 0}), b = pixelOf(path, {1, 1});
        float widest = 0;
        for (float w : l.lineWidths) widest = std::max(widest, w);
        return Laid{widest, l.lineHeight * static_cast<float>(l.lineWidths.size()),
                    std::abs(b.x - a.x), std::abs(b.y - a.y), l.pixelSize};
    };
    for (const char* name : {"Line", "Block"}) {
        const Laid l = laid(name);
        EXPECT_LE(l.widest, l.boxWidth + 0.5f) << name;
        EXPECT_LE(l.height, l.boxHeight + 0.5f) << name;
    }
    const Laid plain = laid("Plain"), shrunk = laid("Line"), roomy = laid("Short");
    EXPECT_GT(plain.widest, plain.boxWidth) << "a label that does not shrink keeps its size";
    EXPECT_LT(shrunk.size, plain.size);
    EXPECT_EQ(roomy.size, plain.size) << "a text that fits is not shrunk";
}

// Every object under a canvas, shown or not, so that hidden dialogs and alternative buttons
// are laid out too: whether a text fits does not depend on what else is drawn.
void showEveryInterfaceObject(SceneObject& o, bool underCanvas) {
    underCanvas = underCanvas || o.component<Canvas>() != nullptr;
    if (underCanvas) o.setActive(true);
    for (std::size_t i = 0; i < o.childCount(); ++i)
        showEveryInterfaceObject(*o.child(i), underCanvas);
}

std::string pathOf(const SceneObject& o) {
    return o.parent() ? pathOf(*o.parent()) + "/" + o.name() : o.name();
}

TEST_F(UiWindow, EveryTextOfEveryShippedSceneFitsItsRectangleAtEverySize) {
    const std::unique_ptr<UiRenderer> ui = UiRenderer::create();
    ASSERT_NE(ui, nullptr);
    std::vector<std::string> scenes;
    for (const auto& entry : fs::directory_iterator(fs::path(FW_ASSET_DIR) / "scenes")) {
        if (entry.path().extension() == ".json" && entry.path().stem() != "build")
            scenes.push_back(entry.path().stem().string());
    }
    std::sort(scenes.begin(), scenes.end());
    ASSERT_FALSE(scenes.empty());
    std::vector<std::string> overflowing;
    for (const std::string& scene : scenes) {
        ASSERT_TRUE(world_->loadSceneNow(scene)) << scene;
        runner_->frame(1.0f / 60);
        for (const auto& root : world_->roots()) showEveryInterfaceObject(*root, false);
        runner_->frame(1.0f / 60);
        // Every view at the reference interface scale, and the large ones at the largest.
        struct View {
            glm::ivec2 size;
            float scale;
        };
        for (const View view : {View{{1280, 720}, 1}, View{{1920, 1080}, 1}, View{{800, 480}, 1},
                                View{{720, 1280}, 1}, View{{1280, 720}, UiSystem::kMaxScale},
                                View{{1920, 1080}, UiSystem::kMaxScale}}) {
            const glm::ivec2 size = view.size;
            runner_->ui().setInterfaceScale(view.scale);
            OffscreenTarget target(size, 0);
            ASSERT_TRUE(target.ok());
            target.bind();
            ui->draw(runner_->ui(), size);
            for (const TextLabel* label : ui->stats().overflowing) {
                overflowing.push_back(scene + " " + std::to_string(size.x) + "x" +
                                      std::to_string(size.y) + " at " +
                                      std::to_string(static_cast<int>(view.scale * 100)) +
                                      "%: " + pathOf(label->object()) + " \"" + label->text + "\"");
            }
        }
    }
    runner_->ui().setInterfaceScale(1);
    std::string list;
    for (const std::string& o : overflowing) list += "\n  " + o;
    EXPECT_TRUE(overflowing.empty())
        << overflowing.size() << " texts pass their rectangle:" << list;
}

TEST_F(UiWindow, LeavingOutWhatAPanelCoversLeavesTheFrameAsItWas) {
    world_->setSceneSource([](std::string_view) -> std::optional<std::string> {
        return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
          {"name": "Label", "components": [
             {"type": "UiRect", "fields": {"size": [900, 120], "anchoredPosition": [-300, 200]}},
             {"type": "TextLabel", "fields": {"text": "Coins 1,234,567", "fontSize": 90}}]},
          {"name": "Button", "components": [
             {"type": "UiRect", "fields": {"size": [500, 200], "anchoredPosition": [600, -300]}},
             {"type": "Image", "fields": {"colour": [0.9, 0.4, 0.1], "cornerRadius": 60}}]},
          {"name": "Backdrop", "components": [
             {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}},
             {"type": "Image", "fields": {"colour": [0.02, 0.04, 0.06, 0.66]}}]},
          {"name": "Shadow", "components": [
             {"type": "UiRect", "fields": {"size": [1000, 640], "anchoredPosition": [0, -34]}},
             {"type": "Image", "fields": {"colour": [0, 0, 0, 0.35], "cornerRadius": 56}}]},
          {"name": "Panel", "components": [
             {"type": "UiRect", "fields": {"size": [1000, 640], "anchoredPosition": [0, -20]}},
             {"type": "Image", "fields": {"colour": [1.0, 0.96, 0.89], "cornerRadius": 56}}],
           "children": [
             {"name": "Inset", "components": [
                {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                              "size": [-44, -44]}},
                {"type": "Image", "fields": {"colour": [0.99, 0.91, 0.75], "cornerRadius": 40}}]},
             {"name": "Text", "components": [
                {"type": "UiRect", "fields": {"size": [900, 300]}},
                {"type": "TextLabel", "fields": {"text": "Plough it strip by strip!",
                                                 "fontSize": 60, "colour": [0.2, 0.15, 0.1]}}]}]}
        ]}]})";
    });
    ASSERT_TRUE(world_->loadSceneNow("Dialog"));
    runner_->frame(1.0f / 60);

    const glm::ivec2 size = runner_->window().drawableSize();
    OffscreenTarget target(size, 0);
    ASSERT_TRUE(target.ok());
    const std::unique_ptr<UiRenderer> ui = UiRenderer::create();
    ASSERT_NE(ui, nullptr);
    auto draw = [&](bool dropHidden) {
        ui->setDropHiddenParts(dropHidden);
        target.bind();
        glClearColor(0.3f, 0.6f, 0.9f, 1);  // the world beneath, as one colour
        glClear(GL_COLOR_BUFFER_BIT);
        ui->draw(runner_->ui(), size);
        std::vector<std::uint8_t> rgb;
        EXPECT_TRUE(target.readPixels(rgb));
        return rgb;
    };
    const std::vector<std::uint8_t> whole = draw(false);
    const std::vector<std::uint8_t> dropped = draw(true);
    EXPECT_GT(ui->stats().hiddenPixels, 0.25f * float(size.x * size.y))
        << "the panel hid less than it covers";
    ASSERT_EQ(whole.size(), dropped.size());
    std::size_t differing = 0;
    int worst = 0;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        const int d = std::abs(int(whole[i]) - int(dropped[i]));
        differing += d != 0;
        worst = std::max(worst, d);
    }
    EXPECT_LE(worst, 1) << differing << " channel values differ";
}

}  // namespace
}  // namespace fw

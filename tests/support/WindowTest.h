#pragma once
// A test in a real window. The suite shares one display (WindowTestDisplay): where none can be
// had its tests skip, and they fail where one should have started. Each test gets a shot folder
// of its own, a World, and the window over it that the fixture's start opens once it has set
// the world up. After the test the window goes, then the world, then the folder (FW_KEEP_SHOTS=1
// keeps it): the services a fixture lends the world, as members of its own, outlive both.
//
//   class FarmWindow : public fwtest::WindowTest {
//     public:
//       FarmWindow() : WindowTest("farm") {}
//     protected:
//       void start() override {
//           world_->setAssetRoot(FW_ASSET_DIR);
//           ASSERT_NO_FATAL_FAILURE(openWindow({}));
//           ASSERT_TRUE(world_->loadSceneNow("Farm"));
//       }
//   };

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <SDL.h>
#include <gtest/gtest.h>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "WindowRunner.h"
#include "render/CameraView.h"
#include "scene/World.h"
#include "support/Shot.h"
#include "support/ShotFolder.h"
#include "support/WindowTestDisplay.h"

namespace fwtest {

class WindowTest : public ::testing::Test {
  protected:
    explicit WindowTest(std::string shots) : shots_(std::move(shots)) {}

    static void SetUpTestSuite() { display_ = WindowTestDisplay::acquire(); }
    static void TearDownTestSuite() { display_.display.reset(); }

    void SetUp() override {
        if (!display_.skip.empty()) GTEST_SKIP() << display_.skip;
        ASSERT_TRUE(display_.fail.empty()) << display_.fail;
        dir_ = freshShotFolder(shots_);
        world_ = std::make_unique<fw::World>();
        start();
    }
    void TearDown() override {
        runner_.reset();
        world_.reset();
        dropShotFolder(dir_);
    }

    // Sets the test's world up once the display is there; a fixture mostly opens the window
    // (openWindow) and loads its scene here too.
    virtual void start() = 0;

    // Opens the window over the world, saving into the shot folder and not waiting for vsync.
    void openWindow(fw::WindowRunner::Settings settings) {
        settings.dataDir = dir_;
        settings.window.vsync = false;
        runner_ = fw::WindowRunner::open(*world_, settings);
        ASSERT_NE(runner_, nullptr) << "no OpenGL 3.3 window on the virtual display";
    }
    // The window's picture now, saved in the shot folder as NAME.png; empty where it cannot be.
    Shot shoot(const std::string& name, int scale = 1) {
        const std::filesystem::path file = dir_ / (name + ".png");
        if (!runner_->saveScreenshot(file, scale)) return {};
        return Shot::load(file);
    }

    // Where a world point is seen through the scene's camera at the path, in view pixels.
    glm::vec2 projected(const glm::vec3& p, std::string_view cameraPath = "Camera") {
        const glm::vec2 size = runner_->window().drawableSize();
        const fw::Camera camera =
            world_->findPath(cameraPath)->component<fw::CameraView>()->camera();
        const glm::vec4 clip = camera.projection(size.x / size.y) * camera.view() * glm::vec4(p, 1);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return {(ndc.x + 1) / 2 * size.x, (1 - ndc.y) / 2 * size.y};
    }
    // A mouse button going down or up (the type) at a window pixel, as SDL reports a player's.
    void pushMouseButton(Uint32 type, glm::vec2 at, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(runner_->window().sdlWindow());
        e.button.button = button;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<Sint32>(at.x);
        e.button.y = static_cast<Sint32>(at.y);
        SDL_PushEvent(&e);
    }

    static inline WindowTestDisplay display_;
    std::filesystem::path dir_;
    std::unique_ptr<fw::World> world_;
    std::unique_ptr<fw::WindowRunner> runner_;

  private:
    std::string shots_;
};

}  // namespace fwtest

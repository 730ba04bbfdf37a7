/*
 * Gives the render tests one display, window and renderer, created once per suite and held in
 * static members. When that fails, the suite setup only records a reason, and SetUp turns it into
 * a skip or a failure for each test. Each test gets its own screenshot folder, which shoot writes
 * to and reads back from.
 */
#include "RenderFixture.h"

#include "support/ShotFolder.h"

namespace fw {

std::unique_ptr<VirtualDisplay> RenderTest::display_;
std::unique_ptr<Window> RenderTest::window_;
std::unique_ptr<Renderer> RenderTest::renderer_;
std::string RenderTest::skipReason_;
std::string RenderTest::failReason_;

void RenderTest::SetUpTestSuite() {
    std::string whyNot;
    display_ = VirtualDisplay::start(&whyNot);
    const bool ownDisplay = display_ != nullptr;
    WindowSettings settings;
    settings.width = kWindowSize.x;
    settings.height = kWindowSize.y;
    settings.hidden = true;
    settings.vsync = false;
    window_ = Window::open(settings);
    if (window_) renderer_ = Renderer::create();
    if (renderer_) return;
    // Only a machine with neither Xvfb nor a display of its own may skip.
    if (ownDisplay || VirtualDisplay::installed()) {
        failReason_ = "Xvfb is installed but gave no OpenGL 3.3 window (" + whyNot + ")";
    } else {
        skipReason_ = "no display can be opened and Xvfb is not installed";
    }
}

void RenderTest::TearDownTestSuite() {
    // Released in reverse order of creation: the renderer goes while its window still exists, and
    // the window while its display does.
    renderer_.reset();
    window_.reset();
    display_.reset();
}

void RenderTest::SetUp() {
    // GoogleTest still calls TearDown after a skip or a failed assertion here, so dir_ is then
    // still empty when it reaches dropShotFolder.
    if (!skipReason_.empty()) GTEST_SKIP() << skipReason_;
    ASSERT_TRUE(failReason_.empty()) << failReason_;
    dir_ = fwtest::freshShotFolder("render");
}

void RenderTest::TearDown() {
    fwtest::dropShotFolder(dir_);
}

fwtest::Shot RenderTest::shoot(const DrawList& list, const Camera& camera, const Lighting& lighting,
                               int scale) {
    // The name depends on the scale alone, so a second shot at the same scale within a test goes
    // to the same path.
    const std::filesystem::path file = dir_ / ("shot_x" + std::to_string(scale) + ".png");
    if (!renderer().saveScreenshot(file, window().drawableSize(), scale, list, camera, lighting))
        return {};
    return fwtest::Shot::load(file);
}

}  // namespace fw

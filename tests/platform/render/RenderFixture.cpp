#include "RenderFixture.h"

#include <stb_image.h>

#include "support/ShotFolder.h"

namespace fw {

std::unique_ptr<VirtualDisplay> RenderTest::display_;
std::unique_ptr<Window> RenderTest::window_;
std::unique_ptr<Renderer> RenderTest::renderer_;
std::string RenderTest::skipReason_;
std::string RenderTest::failReason_;

glm::vec3 Image::at(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return glm::vec3(rgb[i], rgb[i + 1], rgb[i + 2]) / 255.0f;
}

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
    renderer_.reset();
    window_.reset();
    display_.reset();
}

void RenderTest::SetUp() {
    if (!skipReason_.empty()) GTEST_SKIP() << skipReason_;
    ASSERT_TRUE(failReason_.empty()) << failReason_;
    dir_ = fwtest::freshShotFolder("render");
}

void RenderTest::TearDown() {
    fwtest::dropShotFolder(dir_);
}

Image RenderTest::shoot(const DrawList& list, const Camera& camera, const Lighting& lighting,
                        int scale) {
    const std::filesystem::path file = dir_ / ("shot_x" + std::to_string(scale) + ".png");
    Image image;
    if (!renderer().saveScreenshot(file, window().drawableSize(), scale, list, camera, lighting)) {
        return image;
    }
    int channels = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &image.width, &image.height, &channels, 3);
    if (pixels == nullptr) return {};
    image.rgb.assign(pixels, pixels + static_cast<std::size_t>(image.width) * image.height * 3);
    stbi_image_free(pixels);
    return image;
}

}  // namespace fw

#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "render/DrawList.h"
#include "render/Renderer.h"
#include "render/Window.h"
#include "support/Shot.h"
#include "support/VirtualDisplay.h"

namespace fw {

// A hidden window with a renderer on a virtual display of the test's own (Xvfb). Without
// Xvfb it falls back to the display in DISPLAY, and without either the tests are skipped;
// an Xvfb that is there but gives no usable window fails them.
class RenderTest : public ::testing::Test {
  protected:
    static constexpr glm::ivec2 kWindowSize{640, 360};

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    static Window& window() { return *window_; }
    static Renderer& renderer() { return *renderer_; }

    // Saves a screenshot of the list at `scale` and reads it back; an empty image on failure.
    fwtest::Shot shoot(const DrawList& list, const Camera& camera, const Lighting& lighting,
                       int scale);
    std::filesystem::path dir_;

  private:
    static std::unique_ptr<VirtualDisplay> display_;
    static std::unique_ptr<Window> window_;
    static std::unique_ptr<Renderer> renderer_;
    static std::string skipReason_;
    static std::string failReason_;
};

}  // namespace fw

// The screenshot tool: each secondary-button press asks the window for one picture at six times
// its size, named by a count that starts at 0 in every run; other buttons take none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Harness.h"
#include "TypeList.h"
#include "render/ScreenCapture.h"

namespace {

struct Capture : fw::ScreenCapture {
    std::vector<std::pair<std::string, int>> shots;
    bool saveScreenshot(const std::filesystem::path& file, int scale) override {
        shots.emplace_back(file.string(), scale);
        return true;
    }
    std::filesystem::path screenshotFolder() const override { return "shots"; }
};

constexpr const char* kScene = R"({"objects": [
  {"name": "Dev", "components": [{"type": "TakingScreenShots"}]}]})";

TEST(TakingScreenShots, NumbersEachRightClickFromZeroInEveryRun) {
    fw::registerAllTypes();
    Capture capture;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        capture.shots.clear();
        fwtest::Harness h;
        h.world.setService<fw::ScreenCapture>(&capture);
        ASSERT_TRUE(h.loadText(kScene));
        h.runFrames(2);
        h.click(fw::MouseButton::Primary);
        h.click(fw::MouseButton::Middle);
        h.runFrames(1);
        for (int i = 0; i < 3; ++i) {
            h.click(fw::MouseButton::Secondary);
            h.runFrames(2);
        }
        const std::vector<std::pair<std::string, int>> want = {
            {"shots/0.png", 6}, {"shots/1.png", 6}, {"shots/2.png", 6}};
        EXPECT_EQ(capture.shots, want);
        h.world.setService<fw::ScreenCapture>(nullptr);
    }
}

TEST(TakingScreenShots, WithoutAWindowOnlyCounts) {
    fw::registerAllTypes();
    fwtest::Harness h;
    ASSERT_TRUE(h.loadText(kScene));
    h.click(fw::MouseButton::Secondary);
    h.runFrames(2);  // nothing to capture: no crash, no picture
}

}  // namespace

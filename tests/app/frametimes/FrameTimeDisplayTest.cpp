// The frame-time display: shown by the stored setting, its figures averaged over half a second,
// and F3's toggle kept for the next start.
#include <gtest/gtest.h>

#include "FrameTimeDisplay.h"
#include "core/PrefKeys.h"
#include "prefs/PreferenceStore.h"
#include "scene/World.h"
#include "ui/TextLabel.h"

namespace fw {
namespace {

TEST(FrameTimeDisplay, TheStoredSettingShowsItAndItsFiguresAreAveragesOfTheFrames) {
    PreferenceStore store;
    store.setInt(PrefKeys::ShowFrameTimes.name, 1);
    World world;
    world.setService(&store);
    FrameTimeDisplay display(world);
    ASSERT_TRUE(display.shown());
    SceneObject* panel = world.findPath("FrameTimes");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeInScene());

    // Half a second of frames of 20 and 30 ms in turn: 25 ms a frame, 40 frames a second.
    for (int i = 0; i < 20; ++i) {
        const double scale = i % 2 == 0 ? 1.0 : 1.5;
        display.add({.seconds = 0.020 * scale,
                     .simulation = 0.004 * scale,
                     .physics = 0.003 * scale,
                     .drawing = 0.006 * scale,
                     .interface = 0.002 * scale,
                     .drawCalls = i % 2 == 0 ? 10 : 14});
    }
    const std::string expected =
        "40 fps  \xC2\xB7  25.00 ms a frame\n"
        "simulation 5.00  \xC2\xB7  physics 3.75\n"
        "drawing 7.50  \xC2\xB7  interface 2.50\n"
        "showing, waiting 6.25\n"
        "12 draw calls";
    EXPECT_EQ(display.text(), expected);
    const TextLabel* label = world.findComponent<TextLabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, expected);

    display.toggle();
    EXPECT_FALSE(panel->activeInScene());
    EXPECT_EQ(store.getInt(PrefKeys::ShowFrameTimes.name, -1), 0);
    EXPECT_FALSE(FrameTimeDisplay(world).shown()) << "the next start keeps it hidden";
    display.toggle();
    EXPECT_TRUE(panel->activeInScene());
    EXPECT_EQ(store.getInt(PrefKeys::ShowFrameTimes.name, -1), 1);
}

TEST(FrameTimeDisplay, HiddenByDefaultAndWithoutAStore) {
    World world;
    FrameTimeDisplay display(world);
    EXPECT_FALSE(display.shown());
    EXPECT_EQ(world.findPath("FrameTimes"), nullptr) << "nothing is built until it is shown";
    display.toggle();
    EXPECT_TRUE(display.shown());
}

}  // namespace
}  // namespace fw

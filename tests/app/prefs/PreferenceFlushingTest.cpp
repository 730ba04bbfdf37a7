// The store in the frame: flushed a short real time after an unsaved write, checkpointed at
// every scene load.

#include "PreferenceFlushing.h"

#include <gtest/gtest.h>

#include "platform/prefs/PrefsTestSupport.h"
#include "scene/World.h"

namespace fw {
namespace {

namespace fs = std::filesystem;

class PreferenceFlushingTest : public ::testing::Test {
  protected:
    PreferenceFlushingTest() : store_(dir_ / "prefs.sqlite"), flushing_(store_) {
        world_.setSceneSource([](std::string_view) { return std::string(R"({"objects": []})"); });
        world_.addSystem(flushing_);
    }
    void runSeconds(double seconds) {
        for (int i = 0; i < seconds * 60; ++i) world_.runFrame(1.0f / 60);
    }
    // What the database file holds without its write-ahead log, read from a copy of it alone.
    int inTheFileItself(const char* key) {
        fs::copy_file(dir_ / "prefs.sqlite", dir_ / "copy.sqlite",
                      fs::copy_options::overwrite_existing);
        return PreferenceStore(dir_ / "copy.sqlite").getInt(key, -1);
    }

    test::ScratchDir dir_;
    test::LogCapture log_;
    PreferenceStore store_;
    World world_;
    PreferenceFlushing flushing_;
};

TEST_F(PreferenceFlushingTest, AnUnsavedWriteIsFlushedTwoRealSecondsLater) {
    ASSERT_TRUE(world_.loadSceneNow("Farm"));
    runSeconds(1);
    store_.setInt("Coins", 5);
    runSeconds(1.9);
    EXPECT_TRUE(store_.hasUnsavedChanges()) << "not before its time";
    runSeconds(0.2);
    EXPECT_FALSE(store_.hasUnsavedChanges());
}

TEST_F(PreferenceFlushingTest, ASceneLoadPutsEverySavedWriteIntoTheDatabaseFileItself) {
    ASSERT_TRUE(world_.loadSceneNow("Farm"));
    store_.setInt("Coins", 7);
    ASSERT_TRUE(store_.save());
    EXPECT_EQ(inTheFileItself("Coins"), -1) << "a save alone leaves it in the log";
    store_.setInt("CurrentLevel", 2);
    ASSERT_TRUE(world_.loadSceneNow("Menu"));
    EXPECT_EQ(inTheFileItself("Coins"), 7);
    EXPECT_EQ(inTheFileItself("CurrentLevel"), 2);
}

}  // namespace
}  // namespace fw

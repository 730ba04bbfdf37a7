// Saved progress: what the data manager keeps and saves, and its one instance for the run.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "Harness.h"
#include "core/PrefKeys.h"
#include "core/Services.h"
#include "core/_DataManager.h"
#include "prefs/StoredBoolArray.h"

namespace {

class SavedProgress : public ::testing::Test {
  protected:
    void SetUp() override {
        fw::TypeRegistry::global().add<_DataManager>();
        // A store on disk, so that whether a save was requested shows in its unsaved changes.
        // One file per test and process: CTest runs tests side by side.
        const std::filesystem::path file =
            ::testing::TempDir() + "/saved_progress_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
            std::to_string(::getpid()) + ".sqlite";
        std::filesystem::remove(file);
        store.emplace(file);
        h.world.setService(&*store);
        ASSERT_TRUE(h.loadText(
            R"({"objects": [{"name": "Data", "components": [{"type": "_DataManager"}]}]})"));
        data = _DataManager::Instance.get();
        ASSERT_NE(data, nullptr);
    }
    void TearDown() override {
        const std::filesystem::path file = store->file();
        h.world.setService<fw::PreferenceStore>(nullptr);
        store.reset();
        for (const char* end : {"", "-wal", "-shm", "-journal"})
            std::filesystem::remove(file.string() + end);
    }
    std::optional<fw::PreferenceStore> store;
    fwtest::Harness h;
    _DataManager* data = nullptr;
};

// What a run started right after the writes would find in the file: the data manager's saving
// writers are there at once, the others once the store flushes on its own.
TEST_F(SavedProgress, ProgressSavedAtOnceOutlivesAnExitBeforeTheNextFlush) {
    data->CurrentCarNo(2);
    data->RateUs(1);
    data->Coins(40);
    data->UseTimeBooster(true);
    {
        const fw::PreferenceStore nextRun(store->file());
        EXPECT_EQ(nextRun.getInt("CurrentCarNo", -1), 2);
        EXPECT_EQ(nextRun.getInt("Rate Us", -1), 1);
        EXPECT_FALSE(nextRun.hasKey("Coins"));
        EXPECT_FALSE(nextRun.hasKey("Timer_Booster"));
    }
    ASSERT_TRUE(store->flush());
    const fw::PreferenceStore nextRun(store->file());
    EXPECT_EQ(nextRun.getInt("Coins", -1), 40);
    EXPECT_EQ(nextRun.getInt("Timer_Booster", -1), 1);
}

// A World without a store (a tool, a test that set none): reads give their defaults, writes are
// dropped, and nothing carries over into another World.
TEST_F(SavedProgress, WithoutAStoreReadsGiveDefaultsAndWritesAreDropped) {
    h.world.setService<fw::PreferenceStore>(nullptr);
    data->Coins(5);
    data->CurrentLevelNo(3);
    data->currentPlayer({true, true});
    writePref(*data, PrefKeys::CurrentLevel, 4);
    EXPECT_EQ(data->Coins(), 0);
    EXPECT_EQ(data->CurrentLevelNo(), 0);
    EXPECT_TRUE(data->currentPlayer().empty());
    EXPECT_EQ(readPref(*data, PrefKeys::CurrentLevel), 1);
    EXPECT_EQ(store->size(), 0u);
}

TEST_F(SavedProgress, LevelsUnlockedOnlyRises) {
    data->LevelsUnlocked(4);
    EXPECT_EQ(store->getInt("LevelsUnlocked", 0), 4);
    EXPECT_FALSE(store->hasUnsavedChanges());
    store->setInt("Other", 1);  // leaves the store unsaved
    data->LevelsUnlocked(4);
    data->LevelsUnlocked(2);
    EXPECT_EQ(data->LevelsUnlocked(), 4);
    EXPECT_TRUE(store->hasUnsavedChanges());  // no save was requested
}

TEST_F(SavedProgress, BonusFlagsUseOneKeyPerId) {
    data->SET_BONUS_SHOWN(3);
    EXPECT_EQ(store->getInt("BONUS_3", 0), 1);
    EXPECT_TRUE(data->IS_BONUS_SHOWN(3));
    EXPECT_FALSE(data->IS_BONUS_SHOWN(30));
    EXPECT_FALSE(store->hasKey("BONUS_30"));
}

TEST_F(SavedProgress, OwnedVehiclesRoundTripAndMissingElementsReadFalse) {
    data->currentPlayer({true, false, true, false, true});
    EXPECT_EQ(data->currentPlayer(), (std::vector<bool>{true, false, true, false, true}));
    for (size_t i = 0; i < 5; ++i) store->deleteKey(fw::boolArrayElementKey("Owned", i));
    EXPECT_EQ(data->currentPlayer(), std::vector<bool>(5, false));
    store->deleteKey(fw::boolArrayLengthKey("Owned"));
    EXPECT_TRUE(data->currentPlayer().empty());
}

TEST_F(SavedProgress, TheFirstInstanceLivesOnAndLaterCopiesRemoveThemselves) {
    store->setInt("Coins", 12);  // written in one scene, no save request
    ASSERT_TRUE(h.loadText(
        R"({"objects": [{"name": "Data2", "components": [{"type": "_DataManager"}]}]})", "Menu"));
    h.runFrames(1);
    EXPECT_EQ(_DataManager::Instance.get(), data);
    EXPECT_NE(h.find("Data"), nullptr);   // survived the load
    EXPECT_EQ(h.find("Data2"), nullptr);  // the copy destroyed its object
    EXPECT_EQ(data->Coins(), 12);         // and the next scene reads the write at once
}

}  // namespace

// Saved progress: the data manager's accessors and keys, and its one instance for the run.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>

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
    std::optional<fw::PreferenceStore> store;
    fwtest::Harness h;
    _DataManager* data = nullptr;
};

TEST_F(SavedProgress, EachIntegerAccessorUsesItsKeyAndSavesWhereItShould) {
    struct Case {
        const char* key;
        std::function<int(const _DataManager&)> get;
        std::function<void(_DataManager&, int)> set;
        bool saves;
    };
    const Case cases[] = {
        {"CurrentLevelNo", [](auto& d) { return d.CurrentLevelNo(); },
         [](auto& d, int v) { d.CurrentLevelNo(v); }, true},
        {"CurrentNo", [](auto& d) { return d.CurrentNo(); }, [](auto& d, int v) { d.CurrentNo(v); },
         true},
        {"LoadNo", [](auto& d) { return d.loadNo(); }, [](auto& d, int v) { d.loadNo(v); }, true},
        {"CurrentAd", [](auto& d) { return d.CurrentAd(); }, [](auto& d, int v) { d.CurrentAd(v); },
         true},
        {"HighScore", [](auto& d) { return d.HighScore(); }, [](auto& d, int v) { d.HighScore(v); },
         true},
        {"CurrentCarNo", [](auto& d) { return d.CurrentCarNo(); },
         [](auto& d, int v) { d.CurrentCarNo(v); }, true},
        {"Rate Us", [](auto& d) { return d.RateUs(); }, [](auto& d, int v) { d.RateUs(v); }, true},
        {"EnemyDamage_Multiplier", [](auto& d) { return d.EnemyDamage_Multiplier(); },
         [](auto& d, int v) { d.EnemyDamage_Multiplier(v); }, false},
        {"Speed_Multiplier", [](auto& d) { return d.Speed_Multiplier(); },
         [](auto& d, int v) { d.Speed_Multiplier(v); }, false},
        {"Health_Multiplier", [](auto& d) { return d.Health_Multiplier(); },
         [](auto& d, int v) { d.Health_Multiplier(v); }, false},
        {"Timer_Booster", [](auto& d) { return int(d.UseTimeBooster()); },
         [](auto& d, int v) { d.UseTimeBooster(v != 0); }, false},
        {"Shield_Booster", [](auto& d) { return int(d.UseShieldBooster()); },
         [](auto& d, int v) { d.UseShieldBooster(v != 0); }, false},
        {"Coins", [](auto& d) { return d.Coins(); }, [](auto& d, int v) { d.Coins(v); }, false},
        {"Cars", [](auto& d) { return d.Cars(); }, [](auto& d, int v) { d.Cars(v); }, false},
        {"Total_Bonus_Given", [](auto& d) { return d.Total_Bonus_Given(); },
         [](auto& d, int v) { d.Total_Bonus_Given(v); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(c.get(*data), 0);  // absent: the default
        store->save();
        c.set(*data, 1);
        EXPECT_EQ(store->getInt(c.key, -1), 1);
        EXPECT_EQ(c.get(*data), 1);
        EXPECT_EQ(store->hasUnsavedChanges(), !c.saves);
    }
}

TEST_F(SavedProgress, AFreshInstallReadsTheRegistryDefaults) {
    struct Case {
        PrefKey key;
        int expected;
    };
    const Case cases[] = {
        {PrefKeys::CurrentLevel, 1}, {PrefKeys::totalLocks, 1}, {PrefKeys::Coins, 0},
        {PrefKeys::UserCash, 0},     {PrefKeys::TotalCash, 0},  {PrefKeys::GDRPEnable, 0},
        {PrefKeys::Ad132, 1},        {PrefKeys::Ad133, 1},      {PrefKeys::Ad31, 1},
        {PrefKeys::UNLOCK_DELAY, 1}, {PrefKeys::AdsFree, 0},    {PrefKeys::No_Ads, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(readPref(*data, c.key), c.expected) << c.key.name;
    EXPECT_EQ(store->size(), 0u);  // reading writes nothing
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

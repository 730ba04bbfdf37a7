// The level selection's locks and buttons and the vehicle screen, on the shipped menu scene.
#include <gtest/gtest.h>

#include "MenuHarness.h"
#include "menus/LevelSelectionHandler.h"
#include "menus/PlayerSelectionHandler.h"

namespace {

using fwtest::kLevels;
using fwtest::kVehicles;
using fwtest::MenuHarness;

std::string level(int n) {
    return kLevels + "Level" + std::to_string(n);
}

// Which levels show no lock and take a press, as "1 2 3".
std::string openLevels(MenuHarness& h) {
    // Every level is checked with EXPECT, so one mismatch between a lock and its button is
    // reported and the remaining levels are still read. The result is built in level order with
    // single spaces, which lets the tests compare it as plain text.
    std::string open;
    for (int n = 1; n <= 9; ++n) {
        const bool unlocked = !h.switchedOn(level(n) + "/Lock");
        EXPECT_EQ(unlocked, h.interactable(level(n))) << n;
        if (unlocked) open += (open.empty() ? "" : " ") + std::to_string(n);
    }
    return open;
}

// Each case stores its count before the start, so the locks come from the menu's own start-up:
// with 5 stored, levels 1 to 5 must open and 6 to 9 stay locked.
TEST(LevelSelection, TheOpenLevelCountDecidesTheLocks) {
    struct Case {
        int totalLocks;  // 0: not stored
        const char* open;
    };
    // A missing count opens level 1, while a stored 0 opens none. As 0 in the table already means
    // "not stored", -2 stands for a stored 0. The 10 checks that a count past the last level still
    // opens just the nine.
    for (const Case& c :
         {Case{0, "1"}, Case{1, "1"}, Case{5, "1 2 3 4 5"}, Case{9, "1 2 3 4 5 6 7 8 9"},
          Case{10, "1 2 3 4 5 6 7 8 9"}, Case{-2, ""}}) {
        SCOPED_TRACE(c.totalLocks);
        MenuHarness h;
        if (c.totalLocks) h.prefs.setInt("totalLocks", c.totalLocks == -2 ? 0 : c.totalLocks);
        h.start();
        EXPECT_EQ(openLevels(h), c.open);
    }
}

TEST(LevelSelection, ARebuildRelocksWhatTheCountNoLongerOpens) {
    MenuHarness h;
    h.prefs.setInt("totalLocks", 6);
    h.start();
    h.prefs.setInt("totalLocks", 2);
    // Levels 3 to 6 were opened at the start, so the rebuild has to switch locks back on as well
    // as off; one that only opened levels would still give "1 2 3 4 5 6".
    h.menu<LevelSelectionHandler>().LevelStatus();
    EXPECT_EQ(openLevels(h), "1 2");
}

TEST(LevelSelection, EachLevelButtonStoresItsLevelAndLoadsItsFarm) {
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(n);
        MenuHarness h;
        h.prefs.setInt("totalLocks", 10);
        h.world.setTimeScale(0);  // as a completed level leaves it
        h.start();
        EXPECT_EQ(h.world.timeScale(), 1);
        // The handler takes an index from 0 but stores the level number from 1: index 3 stores 4,
        // and an even number loads the desert. The loading screen and the pending load are checked
        // before the next frame, because that frame carries out the load.
        h.menu<LevelSelectionHandler>().LevelButtonClicked(n - 1);
        EXPECT_TRUE(h.switchedOn(fwtest::kCanvas + "Loading"));
        EXPECT_TRUE(h.world.loadPending());
        h.runFrames(1);
        EXPECT_EQ(h.prefs.getInt("CurrentLevel", 0), n);
        EXPECT_EQ(h.world.sceneName(), n % 2 ? "GamePlay_City" : "GamePlay_Desert");
    }
}

TEST(LevelSelection, ALockedButtonTakesNoPressAndAMiswiredOneChangesNothing) {
    MenuHarness h;
    h.start();
    // The panel is opened first so that the tap is refused because of the lock, not because the
    // button is hidden.
    h.find("Canvas/LevelSelection")->setActive(true);
    h.runFrames(1);
    h.tap(level(2));  // locked on a fresh install
    // Valid indexes are 0 to 8, so -1 and 9 are the nearest wrong ones on either side. The frame
    // that follows would carry out a load if one had been requested.
    for (int wrong : {-1, 9, 100}) h.menu<LevelSelectionHandler>().LevelButtonClicked(wrong);
    h.runFrames(1);
    EXPECT_EQ(h.world.sceneName(), "MyMenu");
    EXPECT_FALSE(h.prefs.hasKey("CurrentLevel"));
}

TEST(LevelSelection, UnlockAllOpensEveryLevelAndHidesItsControlFoundByNameWhenUnset) {
    MenuHarness h;
    h.start();
    h.find("Canvas/LevelSelection")->setActive(true);
    auto& levels = h.menu<LevelSelectionHandler>();
    // With the reference cleared, the control can only be hidden by looking it up by name. No
    // rebuild is called here either, so the unlock must refresh the locks itself.
    levels.UnlockAll = {};
    levels.UnlockAllLevels();
    EXPECT_EQ(h.prefs.getInt("totalLocks", 0), 9);
    EXPECT_FALSE(h.switchedOn("Canvas/LevelSelection/UnlockLevels"));
    EXPECT_EQ(openLevels(h), "1 2 3 4 5 6 7 8 9");
}

TEST(LevelSelection, ABrokenLockListIsLoggedNotFollowed) {
    MenuHarness h;
    h.start();
    auto& levels = h.menu<LevelSelectionHandler>();
    // Entry n - 1 belongs to level n. The empty entry sits between two good ones, so level 3 opens
    // only if the rebuild carries on past the gap.
    levels.locks.resize(3);
    levels.locks[1] = {};
    h.prefs.setInt("totalLocks", 9);
    levels.LevelStatus();  // levels 2 and 4 to 9 have no lock: left as they are
    EXPECT_FALSE(h.switchedOn(level(1) + "/Lock"));
    EXPECT_FALSE(h.switchedOn(level(3) + "/Lock"));
}

// The vehicle screen as a player sees it: the lock, its price, the select button, the arrows.
struct VehicleView {
    // The order matters: view() fills these by position, and two swapped flags would still
    // compile.
    bool lock, select, previous, next;
    std::string price;
};

VehicleView view(MenuHarness& h) {
    h.runFrames(1);  // the frame update sets the buttons
    return {h.shown(kVehicles + "Lock"), h.shown(kVehicles + "SelectButton"),
            h.shown(kVehicles + "Previous"), h.shown(kVehicles + "Next"),
            h.text(kVehicles + "Lock/Price")};
}

// Starting again on the same harness reloads the menu with the stored preferences kept, which the
// unlock test relies on.
void openVehicleScreen(MenuHarness& h) {
    h.start();
    h.tap(fwtest::kMain + "PlayButton");
    ASSERT_TRUE(h.shown("Canvas/VehicleSelection"));
}

TEST(VehicleScreen, AFreshInstallShowsTheFirstVehicleOpenAndTheSecondLockedWithItsPrice) {
    MenuHarness h;
    openVehicleScreen(h);
    VehicleView v = view(h);
    EXPECT_FALSE(v.lock);
    EXPECT_TRUE(v.select);
    EXPECT_FALSE(v.previous);
    EXPECT_TRUE(v.next);
    EXPECT_EQ(h.text("Canvas/TopBar/CashPill/Cash"), "0");
    EXPECT_TRUE(h.shown("Stage/Turntable/Spinner/Vehicle1"));

    h.tap(kVehicles + "Next");
    v = view(h);
    EXPECT_TRUE(v.lock);
    EXPECT_FALSE(v.select);
    EXPECT_TRUE(v.previous);
    EXPECT_EQ(v.price, "15,000 Coins");
    EXPECT_TRUE(h.shown("Stage/Turntable/Spinner/Vehicle2"));
    EXPECT_FALSE(h.shown("Stage/Turntable/Spinner/Vehicle1"));

    h.tap(kVehicles + "Previous");  // vehicle 1 never shows the lock
    v = view(h);
    EXPECT_FALSE(v.lock);
    EXPECT_TRUE(v.select);
    EXPECT_EQ(v.price, "");
}

TEST(VehicleScreen, AnUnlockOpensTheVehicleAtTheNextLoadOfTheMenu) {
    MenuHarness h;
    openVehicleScreen(h);
    h.prefs.setInt("Bus2UnLocked", 1);
    h.tap(kVehicles + "Next");
    EXPECT_TRUE(view(h).lock);  // read on the first frame only
    // The reload returns to the first vehicle, so a single press of Next reaches the second one
    // again.
    openVehicleScreen(h);
    h.tap(kVehicles + "Next");
    const VehicleView v = view(h);
    EXPECT_FALSE(v.lock);
    EXPECT_TRUE(v.select);
    h.tap(kVehicles + "SelectButton");
    EXPECT_EQ(h.prefs.getInt("SelectedPlayer", 0), 2);
}

TEST(VehicleScreen, TheLastVehicleHidesTheForwardArrowAndSelectingRefreshesTheLevelLocks) {
    MenuHarness h;
    h.prefs.setInt("Bus3UnLocked", 1);
    openVehicleScreen(h);
    // Three presses lead from vehicle 1 to vehicle 4, the last. It is still locked, so the test
    // steps back to vehicle 3, unlocked before the start, to have something to select.
    for (int i = 0; i < 3; ++i) h.tap(kVehicles + "Next");
    VehicleView v = view(h);
    EXPECT_FALSE(v.next);
    EXPECT_EQ(v.price, "40,000 Coins");
    h.tap(kVehicles + "Previous");
    // Stored after the menu has loaded, when only level 1 was open, so the four open levels can
    // only come from the refresh that selecting makes.
    h.prefs.setInt("totalLocks", 4);
    h.tap(kVehicles + "SelectButton");
    EXPECT_EQ(h.prefs.getInt("SelectedPlayer", 0), 3);
    EXPECT_EQ(openLevels(h), "1 2 3 4");
}

TEST(VehicleScreen, CashAndPricesAreGroupedByTheCulture) {
    struct Case {
        int cash;  // 0: not stored
        const char* shown;
        const char* afterAdding;
    };
    // One press adds 500, and the second case carries into the thousands: 1,234,567 becomes
    // 1,235,067, regrouped.
    for (const Case& c : {Case{0, "0", "500"}, Case{1234567, "1,234,567", "1,235,067"}}) {
        MenuHarness h;
        if (c.cash) h.prefs.setInt("UserCash", c.cash);
        openVehicleScreen(h);
        EXPECT_EQ(h.text("Canvas/TopBar/CashPill/Cash"), c.shown);
        h.tap(kVehicles + "AddCash");
        EXPECT_EQ(h.text("Canvas/TopBar/CashPill/Cash"), c.afterAdding);
    }
    MenuHarness h;
    openVehicleScreen(h);
    // Changed after the menu has started, so the price text must be made from the field's present
    // value when the vehicle is shown.
    h.menu<PlayerSelectionHandler>().Bus2Price = 0;
    h.tap(kVehicles + "Next");
    EXPECT_EQ(view(h).price, " Coins");  // the format gives no digits for 0
}

TEST(VehicleScreen, TheCoinTextsFollowTheBalance) {
    MenuHarness h;
    h.prefs.setInt("Coins", 75);
    openVehicleScreen(h);
    EXPECT_EQ(h.text("Canvas/TopBar/CoinPill/Coins"), "75");
    // The balance changes without any press, so a frame alone must update the text. Unlike the
    // cash, coins are shown without a thousands separator.
    h.prefs.setInt("Coins", 1075);
    h.runFrames(1);
    EXPECT_EQ(h.text("Canvas/TopBar/CoinPill/Coins"), "1075");
}

}  // namespace

// The daily bonus on the shipped menu scene: the one-day rule on the wall clock, the items in
// list order, the stored flags and moment, the panel paying each item once.
#include <gtest/gtest.h>

#include <optional>

#include "MenuHarness.h"
#include "format/DateTime.h"
#include "format/WallClock.h"
#include "menus/BonusPanel_ViewPresenter.h"
#include "menus/DailyBonusManager.h"

namespace {

using fwtest::MenuHarness;
namespace chr = std::chrono;

const fw::LocalDateTime kDay = *fw::makeLocalDateTime(2027, 1, 2, 10, 0, 0);
const fw::Culture kCulture;  // en-US, the harness's culture

class Bonus : public ::testing::Test {
  protected:
    // The menu loaded with the wall clock at `now` and the first frame run (the check).
    void openMenuAt(fw::LocalDateTime now, bool switchedOn = true) {
        setClock(now);
        ASSERT_TRUE(h.load("MyMenu"));
        if (!switchedOn) DailyBonusManager::Instance->_useDailyBonus = false;
        h.runFrames(1);
    }
    void setClock(fw::LocalDateTime now) {
        // The clock runs on with the engine's real time, so it starts that much earlier.
        const auto ran = chr::seconds(static_cast<long long>(h.world.time().realTime));
        clock = fw::WallClock(now - ran);
        h.world.setService(&clock);
    }
    void storeMoment(const std::string& text) { h.prefs.setString("GAME_LAST_OPENED", text); }
    std::string moment() { return h.prefs.getString("GAME_LAST_OPENED", "(none)"); }
    int coins() { return h.prefs.getInt("Coins", 0); }
    // The item whose button the panel offers, or -1 when the panel is not shown.
    int offered() {
        if (!h.shown("BonusPanel")) return -1;
        int found = -1;
        for (int i = 0; i < 5; ++i)
            if (h.interactable(day(i))) {
                EXPECT_EQ(found, -1) << "two buttons offered";
                found = i;
            }
        return found;
    }
    static std::string day(int i) { return "BonusPanel/Box/Day" + std::to_string(i + 1); }

    MenuHarness h;
    fw::WallClock clock;
};

TEST_F(Bonus, TheDayRuleOffersTheFirstUsableItemNotYetGiven) {
    struct Case {
        const char* name;
        std::optional<chr::seconds> sinceLast;  // none: no stored moment
        std::vector<int> given;
        std::vector<int> unused;
        int offered;  // -1: none
    };
    const chr::seconds oneDay = chr::hours(24);
    const Case cases[] = {
        {"first run", std::nullopt, {}, {}, -1},
        {"23 h 59 min", chr::hours(23) + chr::minutes(59), {}, {}, -1},
        {"24 h", oneDay, {}, {}, 0},
        {"three days, the first given", 3 * oneDay, {0}, {}, 1},
        {"unused items are skipped", oneDay, {1}, {0, 2}, 3},
        {"all usable given", oneDay, {0, 1, 3}, {2, 4}, -1},
        {"a clock set back", -2 * oneDay, {}, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h.prefs.deleteAll();  // an empty store for each case
        if (c.sinceLast) storeMoment(fw::formatDateTime(kDay - *c.sinceLast, kCulture));
        for (int id : c.given) h.prefs.setInt("BONUS_" + std::to_string(id), 1);
        setClock(kDay);
        ASSERT_TRUE(h.load("MyMenu"));
        for (int id : c.unused) DailyBonusManager::Instance->_dailyBonuses[id]._useBonus = false;
        h.runFrames(1);

        EXPECT_EQ(offered(), c.offered);
        EXPECT_EQ(moment(), fw::formatDateTime(kDay, kCulture));  // every check moves it
        EXPECT_EQ(h.prefs.getInt("Total_Bonus_Given", 0), c.offered >= 0 ? 1 : 0);
        if (c.offered >= 0) {
            // Marked given in the store at once, before any press.
            EXPECT_EQ(h.prefs.getInt("BONUS_" + std::to_string(c.offered), 0), 1);
            EXPECT_EQ(h.text(day(c.offered) + "/Label"), "Click to avail Bonus");
        }
        const bool allGiven = std::string(c.name) == "all usable given";
        EXPECT_EQ(DailyBonusManager::Instance->_useDailyBonus, !allGiven);
        if (allGiven) {  // off until the scene loads again
            ASSERT_TRUE(h.load("MyMenu"));
            EXPECT_TRUE(DailyBonusManager::Instance->_useDailyBonus);
        }
        EXPECT_EQ(coins(), 0);  // offering pays nothing
    }
}

// A moment the culture cannot read counts as none: no bonus, the moment written anew.
TEST_F(Bonus, AStoredMomentThatDoesNotParseIsTakenAsAbsent) {
    for (const char* stored : {"02.01.2027 10:00:00", "13/45/2026 9:00:00 AM", "yesterday", ""}) {
        SCOPED_TRACE(stored);
        storeMoment(stored);
        openMenuAt(kDay + chr::hours(48));
        EXPECT_EQ(offered(), -1);
        EXPECT_EQ(moment(), fw::formatDateTime(kDay + chr::hours(48), kCulture));
        EXPECT_FALSE(h.prefs.hasKey("BONUS_0"));
    }
}

TEST_F(Bonus, WithTheSwitchOffNothingRunsAndTheMomentStays) {
    storeMoment(fw::formatDateTime(kDay - chr::hours(72), kCulture));
    openMenuAt(kDay, false);
    EXPECT_EQ(offered(), -1);
    EXPECT_EQ(moment(), fw::formatDateTime(kDay - chr::hours(72), kCulture));
    EXPECT_FALSE(h.prefs.hasKey("Total_Bonus_Given"));
}

// Only the offered button pays, exactly its reward, once: pressed again, by its key, by a call
// in the scene, or another day's button, nothing more is paid.
TEST_F(Bonus, TheOfferedButtonPaysItsCoinsOnceWithTheShower) {
    storeMoment(fw::formatDateTime(kDay - chr::hours(24), kCulture));
    h.prefs.setInt("Coins", 7);
    openMenuAt(kDay);
    ASSERT_EQ(offered(), 0);
    EXPECT_FALSE(h.shown("BonusPanel/CoinShower"));
    h.tap(day(1));  // not offered
    EXPECT_EQ(coins(), 7);
    h.tap(day(0));
    EXPECT_EQ(coins(), 107);
    EXPECT_TRUE(h.shown("BonusPanel/CoinShower"));
    EXPECT_FALSE(h.interactable(day(0)));
    EXPECT_EQ(h.text(day(0) + "/Label"), "Collected");
    h.tap(day(0));
    h.key("Space", true);
    h.runFrames(2);
    h.find("BonusPanel")->component<BonusPanel_ViewPresenter>()->Avail_Bonus(h.find(day(0)));
    EXPECT_EQ(coins(), 107);
    h.runSeconds(3.5);  // the shower plays once and hides
    EXPECT_FALSE(h.shown("BonusPanel/CoinShower"));
    // The next day offers the next item; the first stays paid once.
    openMenuAt(kDay + chr::hours(24));
    EXPECT_EQ(offered(), 1);
    EXPECT_EQ(coins(), 107);
}

TEST_F(Bonus, ClosingThePanelWithoutPressingForfeitsTheItem) {
    storeMoment(fw::formatDateTime(kDay - chr::hours(30), kCulture));
    openMenuAt(kDay);
    ASSERT_EQ(offered(), 0);
    h.tap("BonusPanel/Box/Close");
    EXPECT_FALSE(h.shown("BonusPanel"));
    EXPECT_EQ(coins(), 0);
    openMenuAt(kDay + chr::hours(25));
    EXPECT_EQ(offered(), 1);
    EXPECT_EQ(h.prefs.getInt("Total_Bonus_Given", 0), 2);
    EXPECT_EQ(coins(), 0);
}

}  // namespace

// The ad moments of a level on the shipped gameplay scene, with the sandbox networks set to fill
// every load: each moment shows a full-screen ad (Resume none), closing it leaves the level as it
// was, the rewarded video of the fuel dialog pays 1000 coins when watched to its end and nothing
// when skipped, the back key acts by platform, the bot closes ads and still completes level 1,
// and with the networks set to fill nothing no ad shows and nothing waits.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Autoplay.h"
#include "Harness.h"
#include "LogCapture.h"
#include "TypeList.h"
#include "ads/AdNetworks.h"
#include "level/GamePlayScriptNew.h"
#include "log/Log.h"
#include "ui/Rect.h"
#include "ui/TextLabel.h"

namespace {

const std::string kRoot = "Gameplay/";

// Writes down every ad that comes on screen, by network and placement.
struct AdWatch : fw::FrameSystem {
    std::vector<std::string> shown;
    bool up = false;
    void render(fw::World& world) override {
        const auto overlay = fw::AdNetworks::of(world).overlay();
        if (overlay && !up) shown.push_back(overlay->network);
        up = overlay.has_value();
    }
};

fw::AdSettings quickAds(fw::AdFill fill) {
    fw::AdSettings s;
    s.sandbox.fill = fill;
    s.sandbox.latencyMin = s.sandbox.latencyMax = 0.2f;
    s.sandbox.closeAfter = 1;
    s.sandbox.videoSeconds = 3;
    s.sandbox.videoCloseAfter = 1;
    return s;
}

class LevelAds : public ::testing::Test {
  public:
    void SetUp() override { start(fw::AdFill::Always); }

    void start(fw::AdFill fill) {
        fw::registerAllTypes();
        GamePlayScriptNew::instance.reset();
        watch.reset();
        h.reset();
        h = std::make_unique<fwtest::Harness>();
        watch = std::make_unique<AdWatch>();
        h->world.addSystem(*watch);
        ads().configure(quickAds(fill));
        ASSERT_TRUE(h->load("Gameplay"));
        h->runFrames(2);
        ASSERT_TRUE(h->press(kRoot + "Dialogs/Objective/Ok"));
        h->runSeconds(1);  // every load answered
        watch->shown.clear();
    }
    fw::AdNetworks& ads() { return fw::AdNetworks::of(h->world); }
    GamePlayScriptNew& level() { return *GamePlayScriptNew::instance; }
    bool shows(const std::string& path) { return h->find(kRoot + path)->switchedOn(); }
    bool adUp() { return ads().overlay().has_value(); }

    // Waits out the close button's countdown and presses it, as a player does.
    void closeAd() {
        for (int i = 0; i < 600 && adUp(); ++i) {
            h->press(std::string(fw::AdNetworks::kCloseButtonPath));
            h->runFrames(1);
        }
        ASSERT_FALSE(adUp());
    }

    std::unique_ptr<fwtest::Harness> h;
    std::unique_ptr<AdWatch> watch;
};

TEST_F(LevelAds, LevelCompleteShowsAnAdOverTheDialogAndClosingLeavesTheDialog) {
    level().ShowGameComplete();
    h->runSeconds(4);
    ASSERT_TRUE(shows("Dialogs/Complete"));
    EXPECT_TRUE(adUp());
    closeAd();
    EXPECT_TRUE(shows("Dialogs/Complete"));
    EXPECT_EQ(h->world.timeScale(), 0);
    EXPECT_EQ(watch->shown.size(), 1u);
}

TEST_F(LevelAds, PauseShowsAnAdAndResumeNone) {
    ASSERT_TRUE(h->press(kRoot + "Hud/PauseButton"));
    h->runFrames(2);
    EXPECT_TRUE(adUp());
    closeAd();
    EXPECT_TRUE(shows("Dialogs/Pause"));
    EXPECT_EQ(h->world.timeScale(), 0);
    ASSERT_TRUE(h->press(kRoot + "Dialogs/Pause/Resume"));
    h->runSeconds(1);
    EXPECT_FALSE(adUp());
    EXPECT_EQ(watch->shown.size(), 1u);
    EXPECT_EQ(h->world.timeScale(), 1);
}

TEST_F(LevelAds, LevelFailShowsAnAdOverTheFailDialog) {
    level().FailLevel("test");
    h->runFrames(2);
    EXPECT_TRUE(shows("Dialogs/Fail"));
    EXPECT_TRUE(adUp());
    closeAd();
    EXPECT_TRUE(shows("Dialogs/Fail"));
}

// Each button that leaves the level asks for an ad; the ad shows over the scene that loads.
TEST_F(LevelAds, EveryDialogButtonThatLeavesShowsAnAdOverTheNextScene) {
    struct Case {
        const char* name;
        std::function<void(LevelAds&)> open;  // brings up the dialog
        const char* button;
        const char* nextScene;
    };
    auto complete = [](LevelAds& t) {
        t.level().ShowGameComplete();
        t.h->runSeconds(4);
        t.closeAd();
    };
    auto fail = [](LevelAds& t) {
        t.level().FailLevel("test");
        t.h->runFrames(2);
        t.closeAd();
    };
    auto pause = [](LevelAds& t) {
        t.h->press(kRoot + "Hud/PauseButton");
        t.h->runFrames(2);
        t.closeAd();
    };
    const Case cases[] = {
        {"complete, next", complete, "Dialogs/Complete/Next", "Gameplay"},
        {"complete, home", complete, "Dialogs/Complete/Home", "MyMenu"},
        {"fail, home", fail, "Dialogs/Fail/Home", "MyMenu"},
        {"fail, restart", fail, "Dialogs/Fail/Restart", "Gameplay"},
        {"pause, restart", pause, "Dialogs/Pause/Restart", "Gameplay"},
        {"pause, home", pause, "Dialogs/Pause/Home", "MyMenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(fw::AdFill::Always);
        c.open(*this);
        watch->shown.clear();
        const fwtest::LogCapture log;
        ASSERT_TRUE(h->press(kRoot + c.button));
        h->runFrames(3);
        EXPECT_EQ(h->world.sceneName(), c.nextScene);
        EXPECT_TRUE(adUp()) << "no ad over " << c.nextScene;
        // The ad's object went with the level it was asked for in: it still closes, once,
        // and the next scene's time runs.
        closeAd();
        EXPECT_EQ(watch->shown.size(), 1u);
        EXPECT_EQ(log.count("' closed"), 1);
        EXPECT_FALSE(h->world.clock().held());
    }
}

TEST_F(LevelAds, TheFuelDialogsVideoPaysWhenWatchedToItsEndOnly) {
    ASSERT_TRUE(h->press(kRoot + "Hud/PetrolIcon"));
    h->runFrames(1);
    ASSERT_TRUE(shows("Dialogs/Fuel/Video"));
    const int coins = level().Coins();
    // The first press asks for the video; the next, once it loaded, shows it.
    ASSERT_TRUE(h->press(kRoot + "Dialogs/Fuel/Video"));
    h->runSeconds(0.5);
    EXPECT_FALSE(adUp());
    ASSERT_TRUE(h->press(kRoot + "Dialogs/Fuel/Video"));
    h->runFrames(2);
    ASSERT_TRUE(adUp());
    EXPECT_TRUE(ads().overlay()->rewarded);
    h->runSeconds(1.5);  // skippable now, still playing
    closeAd();
    EXPECT_EQ(level().Coins(), coins) << "a skipped video pays nothing";
    h->runSeconds(0.5);

    ASSERT_TRUE(h->press(kRoot + "Dialogs/Fuel/Video"));  // the next one, loaded at the close
    h->runFrames(2);
    ASSERT_TRUE(adUp());
    h->runSeconds(3.5);  // watched to its end
    closeAd();
    EXPECT_EQ(level().Coins(), coins + 1000);
    EXPECT_EQ(h->find(kRoot + "Hud/CoinPanel/CoinText")->component<fw::TextLabel>()->getText(),
              std::to_string(coins + 1000));
}

// The level stands still under an ad, as a phone's game does under the ad's screen, even where
// the moment leaves time running: the level clock and the game time are where they were
// once the ad is closed.
TEST_F(LevelAds, TheLevelStandsStillUnderAnAdWhereTimeRuns) {
    struct Case {
        const char* name;
        std::function<void(LevelAds&)> showAd;
    };
    const Case cases[] = {
        {"level fail",
         [](LevelAds& t) {
             t.level().FailLevel("test");
             t.h->runFrames(1);
         }},
        {"the fuel dialog's video",
         [](LevelAds& t) {
             t.h->press(kRoot + "Hud/PetrolIcon");
             t.h->press(kRoot + "Dialogs/Fuel/Video");
             t.h->runSeconds(0.5);
             t.h->press(kRoot + "Dialogs/Fuel/Video");
             t.h->runFrames(1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(fw::AdFill::Always);
        h->pedal("gas", true);
        h->runSeconds(1);
        h->pedal("gas", false);
        c.showAd(*this);
        ASSERT_TRUE(adUp());
        const std::string clock =
            h->find(kRoot + "Hud/TimeBar/Time")->component<fw::TextLabel>()->getText();
        const double gameTime = h->world.time().gameTime;
        h->runSeconds(4);
        closeAd();
        EXPECT_EQ(h->find(kRoot + "Hud/TimeBar/Time")->component<fw::TextLabel>()->getText(),
                  clock);
        EXPECT_NEAR(h->world.time().gameTime, gameTime, 0.05);
        EXPECT_EQ(h->world.timeScale(), 1) << "the game's own time scale is kept";
        h->runSeconds(1);
        EXPECT_GT(h->world.time().gameTime, gameTime + 0.9) << "and time runs on after the ad";
    }
}

// A restarted level's controller takes the reward alone: the one of the level before is gone.
TEST_F(LevelAds, AVideoAfterARestartPaysOnce) {
    h->press(kRoot + "Hud/PauseButton");
    h->runFrames(2);
    closeAd();
    h->press(kRoot + "Dialogs/Pause/Restart");
    h->runFrames(3);
    closeAd();
    h->press(kRoot + "Dialogs/Objective/Ok");
    const int coins = level().Coins();
    h->press(kRoot + "Hud/PetrolIcon");
    h->runFrames(1);
    h->press(kRoot + "Dialogs/Fuel/Video");
    h->runSeconds(0.5);
    h->press(kRoot + "Dialogs/Fuel/Video");
    h->runFrames(2);
    ASSERT_TRUE(adUp());
    h->runSeconds(3.5);
    closeAd();
    EXPECT_EQ(level().Coins(), coins + 1000);
}

TEST_F(LevelAds, TheBackKeyShowsAnAdAndQuitsOnAPhoneOnly) {
    for (fw::Platform platform :
         {fw::Platform::Desktop, fw::Platform::Phone, fw::Platform::Editor}) {
        SCOPED_TRACE(std::string(fw::platformName(platform)));
        start(fw::AdFill::Always);
        h->input.setPlatform(platform);
        h->key("Escape", true);
        h->runFrames(2);
        const bool acts = platform != fw::Platform::Desktop;
        EXPECT_EQ(adUp(), acts);
        EXPECT_EQ(h->input.quitRequested(), acts);
    }
}

// A full-screen ad answers the phone's back button as the phone's own ad screens do: it closes
// the ad once its countdown is over, and the level under it never sees the key.
TEST_F(LevelAds, TheBackKeyOverAnAdClosesTheAdAndLeavesTheLevelAlone) {
    h->input.setPlatform(fw::Platform::Phone);
    ASSERT_TRUE(h->press(kRoot + "Hud/PauseButton"));
    h->runFrames(2);
    ASSERT_TRUE(adUp());
    const auto back = [&] {
        h->key("Escape", true);
        h->runFrames(1);
        h->key("Escape", false);
        h->runFrames(1);
    };
    back();  // counting down: nothing happens
    EXPECT_TRUE(adUp());
    EXPECT_FALSE(h->input.quitRequested());
    h->runSeconds(1.2);
    back();
    EXPECT_FALSE(adUp());
    EXPECT_FALSE(h->input.quitRequested());
    EXPECT_TRUE(shows("Dialogs/Pause"));
    EXPECT_EQ(watch->shown.size(), 1u);
    back();  // no ad up: the level's back key asks for an ad and quits, as before
    EXPECT_TRUE(h->input.quitRequested());
}

TEST_F(LevelAds, TheBannerShowsOverTheHud) {
    EXPECT_TRUE(ads().bannerRect().has_value());
}

TEST_F(LevelAds, TheBotClosesAdsAndCompletesLevelOne) {
    watch.reset();
    h.reset();  // one level at a time: the level's singletons are the game's
    GamePlayScriptNew::instance.reset();
    fwtest::Harness run;
    AdWatch seen;
    run.world.addSystem(seen);
    fw::AdNetworks::of(run.world).configure(quickAds(fw::AdFill::Always));
    run.prefs.setInt("CurrentLevel", 1);
    const int status = fw::runAutoplay(fw::AutoplayRun{}, run.world);
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(seen.shown.empty()) << "the level-complete ad showed";
    EXPECT_FALSE(fw::AdNetworks::of(run.world).overlay().has_value()) << "and was closed";
}

TEST_F(LevelAds, WithNoFillNothingShowsAndNothingWaits) {
    start(fw::AdFill::Never);
    h->press(kRoot + "Hud/PauseButton");
    h->runFrames(2);
    EXPECT_FALSE(adUp());
    h->press(kRoot + "Dialogs/Pause/Resume");
    level().ShowGameComplete();
    h->runSeconds(3.6);
    EXPECT_TRUE(shows("Dialogs/Complete"));  // on time: nothing waited on a network
    h->press(kRoot + "Dialogs/Complete/Next");
    h->runFrames(3);
    EXPECT_EQ(h->world.sceneName(), "Gameplay");
    EXPECT_FALSE(adUp());
    EXPECT_TRUE(watch->shown.empty());
    EXPECT_FALSE(ads().bannerRect().has_value());
}

}  // namespace

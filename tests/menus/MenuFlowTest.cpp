// The main menu's flow: the setup choices, the back key and the exit dialog, the rewarded
// video's payout, and the privacy consent popup from the first start to a withdrawal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "MenuHarness.h"
#include "ads/AdNetworks.h"
#include "ads/RequestAdNetwork.h"
#include "menus/MainMenueHandler.h"
#include "menus/MyMenuScript.h"
#include "monetisation/Datamanager.h"
#include "monetisation/GDRPPopupCallbacks.h"

namespace {

using fwtest::kCanvas;
using fwtest::kConsent;
using fwtest::kMain;
using fwtest::MenuHarness;

// One list for the whole process, since the scene creates the mediation that writes to it and a
// test holds no pointer to that. It carries over from test to test until someone clears it.
std::vector<std::string>& adCalls() {
    static std::vector<std::string> calls;
    return calls;
}

// A mediation that writes down what it was asked for.
class RecordingDatamanager : public Datamanager {
    FW_BEHAVIOUR(RecordingDatamanager)
  public:
    // Each override notes its own name and does not call the base, so the request ends here and no
    // ad comes up.
    void ShowRequestOrVideoOrCachedInterstitial() override {
        adCalls().push_back("ShowRequestOrVideoOrCachedInterstitial");
    }
    void ShowCallbackOrRequestInterstitial() override {
        adCalls().push_back("ShowCallbackOrRequestInterstitial");
    }
    void ShowVideoOrCachedInterstitial() override {
        adCalls().push_back("ShowVideoOrCachedInterstitial");
    }
};
// Takes over the description of Datamanager and adds no field of its own.
void RecordingDatamanager::describe(fw::Describe<RecordingDatamanager>& d) {
    d.inherit<Datamanager>();
}
FW_DEFINE_BEHAVIOUR(RecordingDatamanager)

const char* kExitScene = R"({"objects": [
  {"name": "Ads", "components": [{"type": "RecordingDatamanager"}]},
  {"name": "Exit", "active": false},
  {"name": "Menu", "components": [{"type": "MainMenueHandler",
    "fields": {"ExitDialogue": {"object": "Exit"}}}]}]})";

// A menu harness that also knows the recording mediation. The type has to be registered before a
// scene text naming it is loaded, hence in the constructor; the registry is global, so each new
// fixture adds it again.
class ExitFixture : public MenuHarness {
  public:
    ExitFixture() {
        fw::TypeRegistry::global().add<RecordingDatamanager>();
        // Calls left by an earlier test or case would spoil the counts.
        adCalls().clear();
    }
    void startExitScene() {
        ASSERT_TRUE(loadText(kExitScene));
        runFrames(1);
    }
};

// The key's name alone does not decide: Escape opens the dialog in the editor and does nothing on
// the desktop. Each case gets a fixture of its own, so the dialog starts closed and the list of
// calls empty.
TEST(MainMenu, TheBackKeyAsksForAnAdAndOpensTheExitDialogOnAPhoneAndInTheEditorOnly) {
    struct Case {
        fw::Platform platform;
        const char* key;
        bool opens;
    };
    for (const Case& c :
         {Case{fw::Platform::Phone, "AC Back", true}, Case{fw::Platform::Editor, "Escape", true},
          Case{fw::Platform::Desktop, "Escape", false},
          Case{fw::Platform::Phone, "PadBack", true}}) {
        SCOPED_TRACE(c.key);
        ExitFixture h;
        // Set before the scene loads, so the menu runs on this platform from its first frame.
        h.input.setPlatform(c.platform);
        h.startExitScene();
        h.key(c.key, true);
        h.runFrames(1);
        EXPECT_EQ(h.switchedOn("Exit"), c.opens);
        EXPECT_EQ(adCalls().size(), c.opens ? 1u : 0u);
        // Released first, so that the next line is a new press and not the old one still held.
        h.key(c.key, false);
        h.key(c.key, true);  // again with the dialog open: one more ad, the dialog stays
        h.runFrames(1);
        EXPECT_EQ(adCalls().size(), c.opens ? 2u : 0u);
        if (c.opens) {
            EXPECT_EQ(adCalls()[0], "ShowRequestOrVideoOrCachedInterstitial");
        }
    }
}

TEST(MainMenu, NoClosesTheExitDialogAndYesQuitsWithTheStoreWritten) {
    // The process id keeps test runs going on side by side out of each other's directory.
    const std::filesystem::path dir =
        ::testing::TempDir() + "/fw_menu_quit_" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    {
        // Declared before the harness and so destroyed after it: the world uses this store up to
        // its own end. The inner block closes both before the directory is removed.
        fw::PreferenceStore store(dir / "prefs.sqlite");
        ExitFixture h;
        h.world.setService(&store);
        h.startExitScene();
        auto& menu = h.find("Menu")->component<MainMenueHandler>()[0];
        menu.ExitButtonClicked();
        EXPECT_TRUE(h.switchedOn("Exit"));
        menu.NoButtonClicked();
        EXPECT_FALSE(h.switchedOn("Exit"));
        EXPECT_FALSE(h.input.quitRequested());
        // Leaves a change pending, so that the check for unsaved changes after Yes has something
        // to prove.
        store.setInt("Coins", 321);
        menu.YesButtonClicked();
        EXPECT_TRUE(h.input.quitRequested());
        EXPECT_FALSE(store.hasUnsavedChanges());
    }
    std::filesystem::remove_all(dir);
}

TEST(MainMenu, PlayAsksForTheCallbackOrRequestAdAndRemoveAdsSetsItsFlag) {
    ExitFixture h;
    h.startExitScene();
    auto& menu = *h.find("Menu")->component<MainMenueHandler>();
    menu.PlayButtonClicked();
    // Compares the whole list, so it also shows that opening the menu asked the mediation for
    // nothing.
    EXPECT_EQ(adCalls(), std::vector<std::string>{"ShowCallbackOrRequestInterstitial"});
    menu.RemoveAds();
    EXPECT_EQ(h.prefs.getInt("No_Ads", 0), 1);
}

// The menu's ad calls on the sandbox networks: every load fills at once, every ad can be
// closed at once. The splash ad the menu shows as it opens is closed first.
class AdsHarness : public ExitFixture {
  public:
    // The settings go in before the scene is loaded, so the first loads already follow them. With
    // fill false no load succeeds, there is no splash, and the closing below does nothing.
    void startWithAds(bool fill) {
        fw::AdSettings settings;
        settings.sandbox.fill = fill ? fw::AdFill::Always : fw::AdFill::Never;
        settings.sandbox.latencyMin = settings.sandbox.latencyMax = 0;
        settings.sandbox.closeAfter = settings.sandbox.videoCloseAfter = 0;
        ads().configure(settings);
        ASSERT_TRUE(loadText(R"({"objects": [
          {"name": "Ads", "components": [{"type": "RecordingDatamanager"},
            {"type": "RequestAdsController"}]},
          {"name": "Exit", "active": false},
          {"name": "Menu", "components": [
            {"type": "MainMenueHandler", "fields": {"ExitDialogue": {"object": "Exit"}}},
            {"type": "MyMenuScript"}]}]})"));
        runFrames(3);
        closeAd();
        runFrames(2);  // the video network's placements have loaded
    }
    fw::AdNetworks& ads() { return fw::AdNetworks::of(world); }
    // The network and placement of the ad on screen, "" for none; then it is closed.
    std::string closeAd() {
        const auto shown = ads().overlay();
        // With no ad up this returns at once, without running the two frames that follow a
        // closing.
        if (!shown) return "";
        // Closing at once works because the harness sets both closing delays to 0; with a delay
        // this would fail.
        EXPECT_TRUE(ads().closeOverlay());
        runFrames(2);
        return shown->network + " " + shown->placement;
    }
};

// Without the video the exit button asks the request network's interstitial, which (none
// loaded) hands over to the mediation's fall-back.
TEST(MenuAds, TheExitButtonOpensTheDialogAndPrefersTheRewardedVideoUnlessAdsAreOff) {
    // `ad` is what must be on screen after the press, and `asked` what must have reached the
    // mediation. With No_Ads set both stay empty whether or not a video is ready; the dialog opens
    // in all four cases.
    struct Case {
        int noAds;
        bool fill;
        const char* ad;
        std::vector<std::string> asked;
    };
    for (const Case& c : {Case{1, true, "", {}}, Case{1, false, "", {}},
                          Case{0, true, "VideoAdNetwork rewardedVideo", {}},
                          Case{0, false, "", {"ShowVideoOrCachedInterstitial"}}}) {
        SCOPED_TRACE(std::to_string(c.noAds) + (c.fill ? " ready" : " not ready"));
        AdsHarness h;
        h.prefs.setInt("No_Ads", c.noAds);
        h.startWithAds(c.fill);
        // Drops whatever was asked while the menu opened, so the list holds the exit button's
        // calls alone.
        adCalls().clear();
        h.find("Menu")->component<MainMenueHandler>()->ExitButtonClicked();
        EXPECT_TRUE(h.switchedOn("Exit"));
        h.runFrames(1);
        EXPECT_EQ(h.closeAd(), c.ad);
        EXPECT_EQ(adCalls(), c.asked);
    }
}

TEST(MenuAds, PlayAdShowsAnAdOnEverySecondCallFromAFreshStore) {
    AdsHarness h;
    h.startWithAds(true);
    auto& menu = *h.find("Menu")->component<MyMenuScript>();
    for (int call = 1; call <= 6; ++call) {
        SCOPED_TRACE(call);
        menu.playAd();
        // The counter reads as 1 when absent: call 1 stores 2 and shows nothing, call 2 stores 3
        // and shows the video, call 3 stores 4 and shows nothing again.
        EXPECT_EQ(h.prefs.getInt("Ad31", 0), call + 1);
        h.runFrames(1);
        EXPECT_EQ(h.closeAd(), call % 2 ? "" : "VideoAdNetwork video");
        h.runFrames(2);  // the next video has loaded
    }
}

TEST(MenuAds, ARewardedVideoWatchedToItsEndPaysOnlyOnceArmed) {
    AdsHarness h;
    h.startWithAds(true);
    fw::RequestAdNetwork& network = h.ads().request();
    // Loads a video, shows it and closes it after 16 s, past its end, or after 1 s. A failed
    // ASSERT in here leaves the lambda only; the test itself goes on.
    auto watch = [&](bool toTheEnd) {
        network.loadRewardedVideo({}, "sandbox-rewarded");
        h.runFrames(2);
        ASSERT_TRUE(network.isRewardedVideoLoaded());
        network.showRewardedVideo();
        h.runSeconds(toTheEnd ? 16 : 1);  // the sandbox's video plays 15 s
        h.closeAd();
    };
    watch(true);
    EXPECT_EQ(h.prefs.getInt("Coins", 0), 0);  // not armed
    // Arms the payout. The video closed early neither pays nor disarms, since the one after it
    // pays without a second call here.
    h.find("Menu")->component<MyMenuScript>()->RewardedVideo();
    watch(false);
    EXPECT_EQ(h.prefs.getInt("Coins", 0), 0);  // closed early
    watch(true);
    EXPECT_EQ(h.prefs.getInt("Coins", 0), 1000);
}

// The shipped menu with the sandbox networks filling every load at once: the vehicle screen's
// video button, pressed until a video shows and watched to its end, pays the menu's 1000 coins
// once per video (the request controller pays nothing outside a level); the NO ADS button turns
// every ads-off flag on, saved at once.
class ShippedMenuWithAds : public AdsHarness {
  public:
    // Does what startWithAds does, but on the shipped scene: the settings come first again, so
    // that the menu's own loads are filled at once.
    void startMenu() {
        fw::AdSettings settings;
        settings.sandbox.fill = fw::AdFill::Always;
        settings.sandbox.latencyMin = settings.sandbox.latencyMax = 0;
        settings.sandbox.closeAfter = settings.sandbox.videoCloseAfter = 0;
        ads().configure(settings);
        start();
        runFrames(3);
        closeAd();  // the splash
    }
};

TEST(MenuAds, TheVehicleScreensVideoPaysAThousandCoinsOncePerVideoWatched) {
    ShippedMenuWithAds h;
    h.startMenu();
    h.tap(kMain + "PlayButton");
    h.closeAd();  // PLAY's interstitial
    // One press may bring no video, so it tries up to three times and stops as soon as an ad is
    // up; pressing on would go to the button behind it.
    const auto watch = [&] {
        for (int press = 0; press < 3 && !h.ads().overlay(); ++press) {
            h.tap(kCanvas + "VehicleSelection/Video");
            h.runFrames(2);
        }
        ASSERT_TRUE(h.ads().overlay());
        h.runSeconds(16);  // the sandbox's video plays 15 s
        h.closeAd();
    };
    watch();
    EXPECT_EQ(h.prefs.getInt("Coins", 0), 1000);
    // No step in between arms the payout by hand: the screen's own button is enough for the second
    // video too.
    watch();
    EXPECT_EQ(h.prefs.getInt("Coins", 0), 2000);
}

TEST(MainMenu, TheNoAdsButtonTurnsEveryAdsOffFlagOn) {
    ShippedMenuWithAds h;
    h.startMenu();
    h.tap(kMain + "RemoveAds");
    for (const char* flag : {"No_Ads", "AdsFree", "CurrentNo"})
        EXPECT_EQ(h.prefs.getInt(flag, 0), 1) << flag;
    // The button has to write the flags out itself; left pending they could be lost with the
    // process.
    EXPECT_FALSE(h.prefs.hasUnsavedChanges());
    // The sandbox fills every load, so an empty result here comes from the flags and not from a
    // missing ad.
    h.tap(kMain + "ExitButton");
    EXPECT_EQ(h.closeAd(), "");
}

// Choices are stored counting from 0: Choice2 gives 1, Choice3 gives 2. Traffic is the last of the
// setup panels, so its choice alone leaves the menu scene.
TEST(MainMenu, EachSetupChoiceIsStoredAndOnlyTrafficStartsTheGame) {
    struct Case {
        const char* panel;
        const char* button;
        const char* key;
        int value;
        bool loads;
    };
    for (const Case& c : {Case{"ModeSelection", "FreeFarming", "Mode", 1, false},
                          Case{"EnvironmentSelection", "Choice2", "Environment", 1, false},
                          Case{"TimeSelection", "Choice3", "DayTime", 2, false},
                          Case{"TrafficSelection", "Choice2", "Traffic", 1, true}}) {
        SCOPED_TRACE(c.key);
        // A new harness for each case, so an empty store and the menu scene loaded, even after the
        // case that starts the game.
        MenuHarness h;
        h.start();
        h.find(kCanvas + c.panel)->setActive(true);
        h.tap(kCanvas + c.panel + "/" + c.button);
        EXPECT_EQ(h.prefs.getInt(c.key, -1), c.value);
        EXPECT_EQ(h.world.sceneName(), c.loads ? "Gameplay" : "MyMenu");
    }
}

TEST(MainMenu, ThePanelsLeadFromPlayThroughTheVehicleToTheLevelsAndBackHome) {
    MenuHarness h;
    h.start();
    EXPECT_TRUE(h.shown(kCanvas + "MenuScene"));
    EXPECT_FALSE(h.shown(kCanvas + "LevelSelection"));
    h.tap(kMain + "PlayButton");
    EXPECT_FALSE(h.shown(kCanvas + "MenuScene"));
    h.tap(kCanvas + "VehicleSelection/SelectButton");
    h.tap(kCanvas + "ModeSelection/Career");
    // The default of -1 tells a stored 0 from a key that was not written; with 0 as the default
    // this would pass either way.
    EXPECT_EQ(h.prefs.getInt("Mode", -1), 0);
    EXPECT_TRUE(h.shown(kCanvas + "LevelSelection"));
    h.tap(kCanvas + "LevelSelection/Back");
    EXPECT_TRUE(h.shown(kCanvas + "MenuScene"));
    EXPECT_FALSE(h.shown(kCanvas + "LevelSelection"));
    // Every other panel's back button leads somewhere shown.
    for (const char* panel : {"VehicleSelection", "ModeSelection", "EnvironmentSelection",
                              "TimeSelection", "TrafficSelection", "Settings"}) {
        SCOPED_TRACE(panel);
        // Switched on by hand, so each back button is tried without walking the path that leads to
        // its panel.
        h.find(kCanvas + panel)->setActive(true);
        h.tap(kCanvas + panel + "/Back");
        EXPECT_FALSE(h.shown(kCanvas + panel));
    }
}

TEST(MainMenu, TheVideoPaysAThousandCoinsOnlyAfterItWasArmedSinceTheMenuStarted) {
    MenuHarness h;
    h.start();
    // The script belongs to the loaded scene, so after the second start it is looked up again
    // instead of using this reference.
    auto& menu = h.menu<MyMenuScript>();
    // Calls the completion directly, without an ad network, so only the arming decides whether the
    // coins come.
    menu.RewardedVideo_Completed();
    EXPECT_EQ(h.prefs.getInt("Coins", 0), 0);
    menu.RewardedVideo();
    menu.RewardedVideo_Completed();
    EXPECT_EQ(h.prefs.getInt("Coins", 0), 1000);
    menu.RewardedVideo_Completed();  // still armed
    EXPECT_EQ(h.prefs.getInt("Coins", 0), 2000);
    h.start();  // the menu loaded anew disarms it
    h.menu<MyMenuScript>().RewardedVideo_Completed();
    EXPECT_EQ(h.prefs.getInt("Coins", 0), 2000);
}

// OK exists twice, as OkWaiting, which cannot be pressed, and as Ok; accepting swaps the one for
// the other, and withdrawing swaps them back. The store lasts through each start, which is what
// makes the second one a restart.
TEST(Consent, FirstStartAcceptOkRestartAndWithdraw) {
    MenuHarness h;
    h.start();
    const std::string box = kConsent + "/Box/";
    EXPECT_TRUE(h.shown(kConsent));
    // The first start itself writes the key, as 0; reading the value with a default of 0 could not
    // show that.
    EXPECT_TRUE(h.prefs.hasKey("GDRPEnable"));
    EXPECT_EQ(h.prefs.getInt("GDRPEnable", -1), 0);
    EXPECT_TRUE(h.shown(kMain + "GDPRButton"));
    EXPECT_FALSE(h.interactable(box + "OkWaiting"));  // OK waits for the acceptance

    h.tap(box + "Accept");
    EXPECT_FALSE(h.shown(box + "Accept"));
    EXPECT_TRUE(h.shown(box + "Accepted"));
    EXPECT_FALSE(h.shown(box + "OkWaiting"));
    EXPECT_TRUE(h.shown(box + "Ok"));
    h.tap(box + "Ok");
    EXPECT_FALSE(h.shown(kConsent));
    EXPECT_EQ(h.prefs.getInt("GDRPEnable", 0), 1);
    EXPECT_FALSE(h.shown(kMain + "GDPRButton"));

    h.start();  // a restart: no popup, no consent button
    EXPECT_FALSE(h.shown(kConsent));
    EXPECT_FALSE(h.shown(kMain + "GDPRButton"));

    auto& menu = h.menu<MyMenuScript>();
    menu.OnWithdrawButtonClicked();
    EXPECT_TRUE(h.shown(kCanvas + "SettingsPopup"));
    // No only closes the question: the consent stays stored and its popup stays hidden.
    h.tap(kCanvas + "SettingsPopup/Box/No");
    EXPECT_FALSE(h.shown(kCanvas + "SettingsPopup"));
    EXPECT_FALSE(h.shown(kConsent));
    EXPECT_EQ(h.prefs.getInt("GDRPEnable", 0), 1);

    // The withdraw button sits on the settings panel, which is opened by hand here.
    h.find(kCanvas + "Settings")->setActive(true);
    h.tap(kCanvas + "Settings/Privacy/Withdraw");
    h.tap(kCanvas + "SettingsPopup/Box/Yes");
    EXPECT_FALSE(h.shown(kCanvas + "SettingsPopup"));
    EXPECT_TRUE(h.shown(kConsent));
    EXPECT_TRUE(h.shown(box + "Accept"));
    EXPECT_FALSE(h.shown(box + "Accepted"));
    EXPECT_TRUE(h.shown(box + "OkWaiting"));
    EXPECT_FALSE(h.shown(box + "Ok"));
    EXPECT_EQ(h.prefs.getInt("GDRPEnable", 1), 0);  // withdrawn: asked again at the next start
    h.start();
    EXPECT_TRUE(h.shown(kConsent));
}

TEST(Consent, OkWithoutAcceptStillRecordsTheConsent) {
    MenuHarness h;
    h.start();
    // Before the acceptance the OK on screen cannot be pressed, so the handler is called directly.
    // It stores the consent without looking at whether Accept came first.
    h.find(kConsent)->component<GDRPPopupCallbacks>()->OnOkButtonClicked();
    EXPECT_EQ(h.prefs.getInt("GDRPEnable", 0), 1);
    EXPECT_FALSE(h.shown(kConsent));
}

}  // namespace

/*
 * Moves the player between the menu's panels and writes the setup choices to the store. The first
 * frame brings the panels to a known state and subscribes to the rewarded video. Its payout takes
 * two steps: the button arms it, and the network's report of a watched video pays the coins. Coins
 * and the remove-ads flag go through the data manager when there is one and straight to the store
 * otherwise. Most panel changes are plain switches, and a panel missing from the scene is passed
 * over.
 */
#include "menus/MyMenuScript.h"

#include "core/Services.h"
#include "core/StoreAddresses.h"
#include "core/StoredNumber.h"
#include "core/_DataManager.h"
#include "log/Log.h"
#include "menus/MenuAds.h"
#include "monetisation/Datamanager.h"
#include "scene/World.h"

FW_DEFINE_BEHAVIOUR(MyMenuScript)
void MyMenuScript::describe(fw::Describe<MyMenuScript>& d) {
    d.field("MenuScene", &MyMenuScript::MenuScene)
        .field("LevelSelection", &MyMenuScript::LevelSelection)
        .field("ModeSelection", &MyMenuScript::ModeSelection)
        .field("EnvironmentSelection", &MyMenuScript::EnvironmentSelection)
        .field("TimeSelection", &MyMenuScript::TimeSelection)
        .field("TrafficSelection", &MyMenuScript::TrafficSelection)
        .field("SettingsPopup", &MyMenuScript::SettingsPopup)
        .field("GDPRPopup", &MyMenuScript::GDPRPopup)
        .field("AccetptButton", &MyMenuScript::AccetptButton)
        .field("AfterAccetpt", &MyMenuScript::AfterAccetpt)
        .field("OkButton", &MyMenuScript::OkButton)
        .field("AfterOk", &MyMenuScript::AfterOk)
        .method("SetMode", &MyMenuScript::SetMode)
        .method("SetEnvironment", &MyMenuScript::SetEnvironment)
        .method("SetTime", &MyMenuScript::SetTime)
        .method("SetTraffic", &MyMenuScript::SetTraffic)
        .method("Play", &MyMenuScript::Play)
        .method("Back", &MyMenuScript::Back)
        .method("playAd", &MyMenuScript::playAd)
        .method("ShowVideoAd", &MyMenuScript::ShowVideoAd)
        .method("RateUS", &MyMenuScript::RateUS)
        .method("MoreApps", &MyMenuScript::MoreApps)
        .method("RewardedVideo", &MyMenuScript::RewardedVideo)
        .method("RemoveAds", &MyMenuScript::RemoveAds)
        .method("ShowLeaderBoard", &MyMenuScript::ShowLeaderBoard)
        .method("OnWithdrawButtonClicked", &MyMenuScript::OnWithdrawButtonClicked)
        .method("OnSettingsYesClicked", &MyMenuScript::OnSettingsYesClicked)
        .method("OnSettingsNoClicked", &MyMenuScript::OnSettingsNoClicked);
}

namespace {

void setActive(const fw::Ref<fw::SceneObject>& o, bool active) {
    if (o) o->setActive(active);
}

}  // namespace

void MyMenuScript::onFirstFrame() {
    startVideoNetwork(*this);
    // The menu passes itself as the listener as well as capturing this, which ties the
    // subscription to the object the callback uses.
    onRewardedVideoWatched(*this, [this] { RewardedVideo_Completed(); });
    // The consent popup shows as long as the stored flag is 0; OnSettingsYesClicked writes that 0
    // back.
    setActive(GDPRPopup, readPref(*this, PrefKeys::GDRPEnable) == 0);
    // Both panels are set outright, so the menu starts the same way whatever state the scene was
    // saved in.
    setActive(LevelSelection, false);
    setActive(MenuScene, true);
    world().setTimeScale(1);
    videoCheck = false;
    if (_DataManager::Instance)
        fw::log("menu: remove-ads flag ", _DataManager::Instance->CurrentNo());
}

void MyMenuScript::SetMode(int mode) {
    writePref(*this, PrefKeys::Mode, mode);
}

void MyMenuScript::SetEnvironment(int env) {
    writePref(*this, PrefKeys::Environment, env);
}

void MyMenuScript::SetTime(int Daytime) {
    writePref(*this, PrefKeys::DayTime, Daytime);
}

void MyMenuScript::SetTraffic(int traffic) {
    writePref(*this, PrefKeys::Traffic, traffic);
    // Traffic has to be the last choice made: this load leaves the menu, and the other setters
    // only store their value.
    world().loadScene("Gameplay");
}

void MyMenuScript::Play() {
    // Hides the main panel and opens nothing itself; Back is the way to bring the panel back.
    setActive(MenuScene, false);
}

void MyMenuScript::Back() {
    setActive(MenuScene, true);
    setActive(LevelSelection, false);
}

void MyMenuScript::playAd() {
    const int a = readPref(*this, PrefKeys::Ad31);
    // The lowest bit tells even counts from odd ones: a stored 0 shows an ad, 1 shows none, 2
    // shows one again.
    if ((a & 1) == 0) {
        if (videoReady(*this))
            showVideo(*this);
        else
            showRequestInterstitial(*this);
    }
    // The count goes up whether or not an ad was shown; counting inside the branch would leave it
    // odd after the first ad and no other would follow. It lives in the store, so the alternation
    // carries on across menu visits.
    writePref(*this, PrefKeys::Ad31, stored::add(a, 1));
}

void MyMenuScript::ShowVideoAd() {
    // Unlike playAd this has no fallback: without a ready video nothing is shown.
    if (videoReady(*this)) showVideo(*this);
}

void MyMenuScript::RateUS() {
    openStoreAddress(*this, &StoreAddresses::gamePage);
}

void MyMenuScript::MoreApps() {
    openStoreAddress(*this, &StoreAddresses::developerPage);
}

void MyMenuScript::RewardedVideo() {
    videoCheck = true;
}

void MyMenuScript::RewardedVideo_Completed() {
    // The subscription reports watched videos whether or not this menu's button started them, so
    // an unarmed report must pay nothing.
    if (!videoCheck) return;
    // The reward is added to the balance as it stands now: 250 coins become 1250. The fallback
    // branch does the same sum on the stored value.
    if (_DataManager::Instance)
        _DataManager::Instance->Coins(stored::add(_DataManager::Instance->Coins(), kVideoReward));
    else
        writePref(*this, PrefKeys::Coins,
                  stored::add(readPref(*this, PrefKeys::Coins), kVideoReward));
}

// The remove-ads button also sets "No_Ads" (MainMenueHandler.RemoveAds): with "AdsFree" from
// here, no ad of any network shows any more.
void MyMenuScript::RemoveAds() {
    if (_DataManager::Instance)
        _DataManager::Instance->CurrentNo(1);
    else
        writePref(*this, PrefKeys::CurrentNo.name, 1, true);
    // The flag written above and this grant are separate records; the grant is what reaches the
    // mediated ads.
    requestAd(*this, &Datamanager::grantRemoveAds);
}

void MyMenuScript::OnWithdrawButtonClicked() {
    setActive(SettingsPopup, true);
}

void MyMenuScript::OnSettingsYesClicked() {
    // Puts the consent popup back to its unanswered state: both buttons return and the objects
    // that follow them are hidden, so the player goes through the steps again.
    setActive(SettingsPopup, false);
    setActive(GDPRPopup, true);
    setActive(AccetptButton, true);
    setActive(AfterAccetpt, false);
    setActive(OkButton, true);
    setActive(AfterOk, false);
    // A withdrawn consent is no consent: until OK is pressed again the popup shows at every
    // start.
    writePref(*this, PrefKeys::GDRPEnable.name, 0, true);
}

void MyMenuScript::OnSettingsNoClicked() {
    setActive(SettingsPopup, false);
}

/*
 * Answers the main menu's buttons and the back key, mostly by passing the request on to the ad
 * calls, the store links or the preference store. Creating the menu starts the video network and
 * asks for the splash ad, and the first frame restores normal time. The exit dialog has two ways
 * in, the exit button and the back key, and its yes and no answers either quit or hide it.
 */
#include "menus/MainMenueHandler.h"

#include "core/Services.h"
#include "core/StoreAddresses.h"
#include "input/InputState.h"
#include "log/Log.h"
#include "menus/MenuAds.h"
#include "monetisation/Datamanager.h"
#include "scene/World.h"

FW_DEFINE_BEHAVIOUR(MainMenueHandler)
void MainMenueHandler::describe(fw::Describe<MainMenueHandler>& d) {
    d.field("buttons", &MainMenueHandler::buttons)
        .field("ExitDialogue", &MainMenueHandler::ExitDialogue)
        .field("GDPRButton", &MainMenueHandler::GDPRButton)
        .method("PlayButtonClicked", &MainMenueHandler::PlayButtonClicked)
        .method("RateUsButtonClicked", &MainMenueHandler::RateUsButtonClicked)
        .method("MoreButtonClicked", &MainMenueHandler::MoreButtonClicked)
        .method("RemoveAds", &MainMenueHandler::RemoveAds)
        .method("ExitButtonClicked", &MainMenueHandler::ExitButtonClicked)
        .method("NoButtonClicked", &MainMenueHandler::NoButtonClicked)
        .method("YesButtonClicked", &MainMenueHandler::YesButtonClicked)
        .method("ShowCachedInterstitial", &MainMenueHandler::ShowCachedInterstitial);
}

void MainMenueHandler::onCreate() {
    startVideoNetwork(*this);
    showSplashAd(*this);
}

void MainMenueHandler::onFirstFrame() {
    world().setTimeScale(1);
}

void MainMenueHandler::onFrame(const fw::FrameTime&) {
    const fw::InputState* input = world().service<fw::InputState>();
    // Polled once a frame; acting on the moment the key goes down keeps a held key from asking for
    // an ad in each frame.
    if (!input || !input->backWentDown()) return;
    if (input->platform() != fw::Platform::Phone && input->platform() != fw::Platform::Editor)
        return;
    requestAd(*this, &Datamanager::ShowRequestOrVideoOrCachedInterstitial);
    if (ExitDialogue) ExitDialogue->setActive(true);
}

void MainMenueHandler::PlayButtonClicked() {
    // Asks for the ad and nothing more; this method changes no panel and loads no scene.
    requestAd(*this, &Datamanager::ShowCallbackOrRequestInterstitial);
}

void MainMenueHandler::RateUsButtonClicked() {
    openStoreAddress(*this, &StoreAddresses::gamePage);
}

void MainMenueHandler::MoreButtonClicked() {
    openStoreAddress(*this, &StoreAddresses::developerPage);
}

void MainMenueHandler::RemoveAds() {
    writePref(*this, PrefKeys::No_Ads.name, 1, true);
}

void MainMenueHandler::ExitButtonClicked() {
    // The dialog opens before the ad-free flag is looked at, so a player without ads can still
    // leave the game.
    if (ExitDialogue) ExitDialogue->setActive(true);
    if (readPref(*this, PrefKeys::No_Ads) != 0) return;
    // The video is preferred when it is ready for this placement; otherwise the request network's
    // interstitial takes its place.
    if (videoReady(*this, kExitVideoPlacement))
        showVideo(*this, kExitVideoPlacement);
    else
        showRequestInterstitial(*this);
}

void MainMenueHandler::NoButtonClicked() {
    if (ExitDialogue) ExitDialogue->setActive(false);
}

void MainMenueHandler::YesButtonClicked() {
    // Saving has to come before the quit request, after which there may be no further chance to
    // write.
    if (fw::PreferenceStore* store = prefs(*this)) store->save();
    if (fw::InputState* device = world().service<fw::InputState>())
        device->requestQuit();
    else
        fw::log("no device to quit: the game goes on");
}

void MainMenueHandler::ShowCachedInterstitial() {
    showCachedInterstitial(*this, kCachedLocation);
}

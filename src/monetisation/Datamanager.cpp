#include "monetisation/Datamanager.h"

#include "log/Log.h"
#include "scene/World.h"

FW_DEFINE_BEHAVIOUR(Datamanager)
void Datamanager::describe(fw::Describe<Datamanager>& d) {
    d.method("ShowRequestOrCallbackInterstitial", &Datamanager::ShowRequestOrCallbackInterstitial)
        .method("ShowCallbackOrRequestInterstitial",
                &Datamanager::ShowCallbackOrRequestInterstitial)
        .method("ShowRequestOrVideoOrCachedInterstitial",
                &Datamanager::ShowRequestOrVideoOrCachedInterstitial)
        .method("ShowCallbackOrDefaultOrVideoOrRequestAd",
                &Datamanager::ShowCallbackOrDefaultOrVideoOrRequestAd)
        .method("ShowVideoOrCachedInterstitial", &Datamanager::ShowVideoOrCachedInterstitial)
        .method("ShowVideoOrRequestInterstitial", &Datamanager::ShowVideoOrRequestInterstitial)
        .method("ShowCachedInterstitial", &Datamanager::ShowCachedInterstitial);
}

// No ad network is wired in yet: with none ready, every operation shows nothing.
void Datamanager::ShowRequestOrCallbackInterstitial() {}
void Datamanager::ShowCallbackOrRequestInterstitial() {}
void Datamanager::ShowRequestOrVideoOrCachedInterstitial() {}
void Datamanager::ShowCallbackOrDefaultOrVideoOrRequestAd() {}
void Datamanager::ShowVideoOrCachedInterstitial() {}
void Datamanager::ShowVideoOrRequestInterstitial() {}
void Datamanager::ShowCachedInterstitial() {}

void requestAd(const fw::Behaviour& caller, void (Datamanager::*operation)()) {
    fw::World& world = caller.world();
    if (Datamanager* ads = world.findComponent<Datamanager>()) {
        (ads->*operation)();
        return;
    }
    fw::log("scene '", world.sceneName(), "' has no Datamanager: its ad call shows nothing");
}

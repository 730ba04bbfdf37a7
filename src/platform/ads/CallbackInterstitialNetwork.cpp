/*
 * Forwards calls on an ad object to the sandbox, which holds the state. A call with an id goes
 * through forCall first, and a null answer makes it do nothing.
 */
#include "ads/CallbackInterstitialNetwork.h"

#include "ads/internal/Sandbox.h"
#include "log/Log.h"
#include "scene/Handle.h"

namespace fw {

using ads::AdKind;
using ads::AdObject;

namespace {

constexpr std::string_view kName = "CallbackInterstitialNetwork";

}  // namespace

void CallbackInterstitialNetwork::initialise() {}

AdObjectId CallbackInterstitialNetwork::createInterstitial(std::string_view placement) {
    return sandbox_.make(AdKind::CallbackAd, placement);
}

void CallbackInterstitialNetwork::registerOwner(AdObjectId ad, Handled& owner) {
    // createInterstitial sets no owner, so this has to run before callbacks can be delivered;
    // RequestAdNetwork sets the same two fields at creation.
    if (AdObject* object = sandbox_.forCall(ad, kName, "registerOwner")) {
        object->owner = owner.handle();
        object->ownerGiven = true;
    }
}

void CallbackInterstitialNetwork::setCallbacks(AdObjectId ad, CallbackAdCallbacks callbacks) {
    // Replaces the whole set; earlier callbacks are not merged in.
    if (AdObject* object = sandbox_.forCall(ad, kName, "setCallbacks"))
        object->callbacks = std::move(callbacks);
}

void CallbackInterstitialNetwork::load(AdObjectId ad) {
    if (sandbox_.forCall(ad, kName, "load")) sandbox_.load(ad);
}

void CallbackInterstitialNetwork::show(AdObjectId ad) {
    if (sandbox_.forCall(ad, kName, "show")) sandbox_.show(ad, kName);
}

void CallbackInterstitialNetwork::dispose(AdObjectId ad) {
    if (sandbox_.forCall(ad, kName, "dispose")) sandbox_.release(ad);
}

}  // namespace fw

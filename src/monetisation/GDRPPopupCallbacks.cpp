/*
 * Handles the consent popup's buttons and keeps the answer in the "GDRPEnable" preference. The
 * first frame gives a missing key the value 0 and hides the menu's consent button if the stored
 * value is 1. Accept only changes what the popup displays; OK closes it and writes the 1 that the
 * next start reads.
 */
#include "monetisation/GDRPPopupCallbacks.h"

#include "core/Services.h"
#include "core/StoreAddresses.h"

FW_DEFINE_BEHAVIOUR(GDRPPopupCallbacks)
void GDRPPopupCallbacks::describe(fw::Describe<GDRPPopupCallbacks>& d) {
    d.field("AccetptButton", &GDRPPopupCallbacks::AccetptButton)
        .field("AfterAccetpt", &GDRPPopupCallbacks::AfterAccetpt)
        .field("OkButton", &GDRPPopupCallbacks::OkButton)
        .field("AfterOk", &GDRPPopupCallbacks::AfterOk)
        .field("GDPRButton", &GDRPPopupCallbacks::GDPRButton)
        .method("OnPrivacyButtonClicked", &GDRPPopupCallbacks::OnPrivacyButtonClicked)
        .method("AcceptedButtonClicked", &GDRPPopupCallbacks::AcceptedButtonClicked)
        .method("OnOkButtonClicked", &GDRPPopupCallbacks::OnOkButtonClicked);
}

namespace {

// An unset reference is skipped, so a scene may leave out some of these objects.
void setActive(const fw::Ref<fw::SceneObject>& o, bool active) {
    if (o) o->setActive(active);
}

}  // namespace

void GDRPPopupCallbacks::onFirstFrame() {
    fw::PreferenceStore* store = prefs(*this);
    // Only a missing key is written, so a stored consent of 1 survives each start.
    if (store && !store->hasKey(PrefKeys::GDRPEnable.name))
        writePref(*this, PrefKeys::GDRPEnable, 0);
    if (readPref(*this, PrefKeys::GDRPEnable) == 1) setActive(GDPRButton, false);
}

void GDRPPopupCallbacks::OnPrivacyButtonClicked() {
    openStoreAddress(*this, &StoreAddresses::privacyPolicy);
}

// Swaps both buttons for their accepted counterparts at once. Nothing is stored here.
void GDRPPopupCallbacks::AcceptedButtonClicked() {
    setActive(AccetptButton, false);
    setActive(AfterAccetpt, true);
    setActive(OkButton, false);
    setActive(AfterOk, true);
}

void GDRPPopupCallbacks::OnOkButtonClicked() {
    object().setActive(false);
    // Saved at once: a consent the player gave is not lost to a crash right after.
    writePref(*this, PrefKeys::GDRPEnable.name, 1, true);
    // The first-frame check has already run, so the button must be hidden here to disappear in
    // this session too.
    setActive(GDPRButton, false);
}

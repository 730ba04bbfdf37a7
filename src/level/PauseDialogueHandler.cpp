/*
 * Turns the pause dialog's buttons and a lost window focus into changes of three things that move
 * together: the dialog's visibility, the world's time scale and the sound volume. A pause sets
 * them to shown, 0 and 0; each way out sets hidden, 1 and 1, and two of them then load a scene.
 * onFrame polls the focus and takes the same pause path, minus the ad request.
 */
#include "level/PauseDialogueHandler.h"

#include "audio/AudioSystem.h"
#include "core/PrefKeys.h"
#include "core/Services.h"
#include "input/InputState.h"
#include "monetisation/Datamanager.h"
#include "scene/World.h"

FW_DEFINE_BEHAVIOUR(PauseDialogueHandler)
void PauseDialogueHandler::describe(fw::Describe<PauseDialogueHandler>& d) {
    d.field("PauseDialogue", &PauseDialogueHandler::PauseDialogue)
        .method("PauseButtonClicked", &PauseDialogueHandler::PauseButtonClicked)
        .method("ResumeButtonClicked", &PauseDialogueHandler::ResumeButtonClicked)
        .method("RestartButtonClicked", &PauseDialogueHandler::RestartButtonClicked)
        .method("HomeButtonClicked", &PauseDialogueHandler::HomeButtonClicked)
        .method("PauseForFocusLoss", &PauseDialogueHandler::PauseForFocusLoss);
}

namespace {

void show(const fw::Ref<fw::SceneObject>& dialog, bool shown) {
    // With no dialog set this does nothing, so the handlers still change time and sound.
    if (dialog) dialog->setActive(shown);
}

// The pause dialog or one of the dialogs beside it is shown.
bool aDialogIsShown(const fw::SceneObject& pause) {
    if (pause.activeInScene()) return true;
    const fw::SceneObject* parent = pause.parent();
    if (!parent) return false;
    // A shown sibling counts whatever it is: an object always visible under the same parent would
    // keep the focus pause from opening.
    for (size_t i = 0; i < parent->childCount(); ++i)
        if (parent->child(i)->activeInScene()) return true;
    return false;
}

}  // namespace

void PauseDialogueHandler::PauseButtonClicked() {
    show(PauseDialogue, true);
    world().setTimeScale(0);
    fw::AudioSystem::of(world()).setVolume(0);  // a paused game is quiet; RESUME turns it up
    requestAd(*this, &Datamanager::ShowRequestOrCallbackInterstitial);
}

void PauseDialogueHandler::ResumeButtonClicked() {
    fw::AudioSystem::of(world()).setVolume(1);
    show(PauseDialogue, false);
    world().setTimeScale(1);
}

void PauseDialogueHandler::RestartButtonClicked() {
    fw::AudioSystem::of(world()).setVolume(1);
    requestAd(*this, &Datamanager::ShowRequestOrVideoOrCachedInterstitial);
    show(PauseDialogue, false);
    // The pause left the scale at 0, so it is put back before the same scene is loaded again by
    // its index.
    world().setTimeScale(1);
    world().loadScene(world().sceneIndex());
}

void PauseDialogueHandler::HomeButtonClicked() {
    fw::AudioSystem::of(world()).setVolume(1);
    world().setTimeScale(1);
    show(PauseDialogue, false);
    requestAd(*this, &Datamanager::ShowRequestOrCallbackInterstitial);
    world().loadScene("MyMenu");
}

void PauseDialogueHandler::PauseForFocusLoss() {
    show(PauseDialogue, true);
    world().setTimeScale(0);
    fw::AudioSystem::of(world()).setVolume(0);
}

void PauseDialogueHandler::onFrame(const fw::FrameTime&) {
    const fw::InputState* input = world().service<fw::InputState>();
    if (!input || !input->focusLost()) return;
    if (readPref(*this, PrefKeys::PauseOnFocusLoss) == 0) return;
    // Once the pause dialog is up, this test also ends later frames here while focusLost() still
    // holds, so the pause is not repeated.
    if (!PauseDialogue || aDialogIsShown(*PauseDialogue)) return;
    PauseForFocusLoss();
}

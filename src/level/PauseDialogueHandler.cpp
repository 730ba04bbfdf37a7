#include "level/PauseDialogueHandler.h"

#include "audio/AudioSystem.h"
#include "monetisation/Datamanager.h"
#include "scene/World.h"

FW_DEFINE_BEHAVIOUR(PauseDialogueHandler)
void PauseDialogueHandler::describe(fw::Describe<PauseDialogueHandler>& d) {
    d.field("PauseDialogue", &PauseDialogueHandler::PauseDialogue)
        .method("PauseButtonClicked", &PauseDialogueHandler::PauseButtonClicked)
        .method("ResumeButtonClicked", &PauseDialogueHandler::ResumeButtonClicked)
        .method("RestartButtonClicked", &PauseDialogueHandler::RestartButtonClicked)
        .method("HomeButtonClicked", &PauseDialogueHandler::HomeButtonClicked);
}

namespace {

void show(const fw::Ref<fw::SceneObject>& dialog, bool shown) {
    if (dialog) dialog->setActive(shown);
}

}  // namespace

void PauseDialogueHandler::PauseButtonClicked() {
    show(PauseDialogue, true);
    world().setTimeScale(0);
    requestAd(*this, &Datamanager::ShowRequestOrCallbackInterstitial);
}

void PauseDialogueHandler::ResumeButtonClicked() {
    fw::AudioSystem::of(world()).setVolume(1);
    show(PauseDialogue, false);
    world().setTimeScale(1);
}

void PauseDialogueHandler::RestartButtonClicked() {
    requestAd(*this, &Datamanager::ShowRequestOrVideoOrCachedInterstitial);
    show(PauseDialogue, false);
    world().setTimeScale(1);
    world().loadScene(world().sceneIndex());
}

void PauseDialogueHandler::HomeButtonClicked() {
    world().setTimeScale(1);
    show(PauseDialogue, false);
    requestAd(*this, &Datamanager::ShowRequestOrCallbackInterstitial);
    world().loadScene("MyMenu");
}

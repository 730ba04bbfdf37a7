#pragma once
// The main menu's own buttons (play, rate us, more apps, remove ads, exit with its yes/no
// dialog), the back key, and the ad networks' start-up as the menu scene is made.
//
// The back key (Escape, a phone's back button, a pad's Back) asks for an ad and opens the exit
// dialog on the phone and in the editor; on a desktop it does nothing here. Yes quits: the
// store is written out first, so nothing the player did is left unsaved.

#include <vector>

#include "scene/Describe.h"

class MainMenueHandler : public fw::Behaviour {
    FW_BEHAVIOUR(MainMenueHandler)
  public:
    static constexpr std::string_view kExitVideoPlacement = "rewardedVideo";
    static constexpr std::string_view kCachedLocation = "Main Menu";

    std::vector<fw::Ref<fw::SceneObject>> buttons;  // the menu's buttons, for the scene's use
    fw::Ref<fw::SceneObject> ExitDialogue;
    fw::Ref<fw::SceneObject> GDPRButton;

    void PlayButtonClicked();
    void RateUsButtonClicked();
    void MoreButtonClicked();
    void RemoveAds();
    void ExitButtonClicked();
    void NoButtonClicked();
    void YesButtonClicked();
    void ShowCachedInterstitial();

  protected:
    void onCreate() override;
    void onFirstFrame() override;
    void onFrame(const fw::FrameTime&) override;
};

#pragma once
// The main menu's panel flow: the main menu and the level selection, the four setup choices
// (mode, environment, time of day, traffic; the traffic choice ends the setup and loads
// "Gameplay"), the store links, an ad on every second call of playAd, the rewarded video's
// 1000 coins, and the consent popup's start and withdraw steps.

#include "scene/Describe.h"

class MyMenuScript : public fw::Behaviour {
    FW_BEHAVIOUR(MyMenuScript)
  public:
    static constexpr int kVideoReward = 1000;

    fw::Ref<fw::SceneObject> MenuScene;
    fw::Ref<fw::SceneObject> LevelSelection;
    fw::Ref<fw::SceneObject> ModeSelection, EnvironmentSelection, TimeSelection, TrafficSelection;

  private:
    // Set by RewardedVideo, cleared only when the menu starts: it lets a watched video pay.
    bool videoCheck = false;

  public:
    fw::Ref<fw::SceneObject> SettingsPopup;
    fw::Ref<fw::SceneObject> GDPRPopup;
    fw::Ref<fw::SceneObject> AccetptButton, AfterAccetpt, OkButton, AfterOk;

    void SetMode(int mode);
    void SetEnvironment(int env);
    void SetTime(int Daytime);
    void SetTraffic(int traffic);
    void Play();
    void Back();
    void playAd();
    void ShowVideoAd();
    void RateUS();
    void MoreApps();
    // Arms the payout of the rewarded video the same button starts.
    void RewardedVideo();
    // A rewarded video was watched to its end (the request network's reward, which the menu
    // listens to from its first frame): 1000 coins when armed since the menu started. The flag
    // stays set, so a further video pays too.
    void RewardedVideo_Completed();
    // Records "CurrentNo" and turns every mediated ad off for good ("AdsFree", banner hidden).
    void RemoveAds();
    void ShowLeaderBoard() {}
    void OnWithdrawButtonClicked();
    void OnSettingsYesClicked();
    void OnSettingsNoClicked();

  protected:
    void onFirstFrame() override;
};

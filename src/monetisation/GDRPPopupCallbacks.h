#pragma once
// The privacy consent popup's buttons: the privacy policy, accept (the popup shows its accepted
// state) and OK, which closes the popup and records the consent under "GDRPEnable", so the
// popup is not shown on later starts. The component sits on the popup's own object.

#include "scene/Describe.h"

class GDRPPopupCallbacks : public fw::Behaviour {
    FW_BEHAVIOUR(GDRPPopupCallbacks)
  public:
    fw::Ref<fw::SceneObject> AccetptButton;
    fw::Ref<fw::SceneObject> AfterAccetpt;
    fw::Ref<fw::SceneObject> OkButton;
    fw::Ref<fw::SceneObject> AfterOk;
    fw::Ref<fw::SceneObject> GDPRButton;  // the menu's consent button

    void OnPrivacyButtonClicked();
    void AcceptedButtonClicked();
    // Records the consent whether or not accept was pressed first.
    void OnOkButtonClicked();

  protected:
    void onFirstFrame() override;
};

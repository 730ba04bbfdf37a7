#pragma once
// One row of the settings panel: the setting's name (a button: pressing it chooses the row for
// the keys), its value between a ◀ and a ▶ button that step through the setting's choices, and
// for a volume a mute button. Each press writes the preference store, where the program picks
// the change up in the same frame (SettingsApplier, WindowRunner). The value shown follows the
// store also when something else changes it (F3, F11).
//
// The panel hands the keys out (SettingsPanel): the chosen row's ◀ and ▶ take Left and Right
// and its mute button M; its neighbours' names take Up and Down.

#include <string>

#include "core/PlayerSettings.h"
#include "scene/Describe.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/TextLabel.h"

class SettingRow : public fw::Behaviour {
    FW_BEHAVIOUR(SettingRow)
  public:
    Setting setting = Setting::EffectsVolume;
    fw::Ref<fw::TextLabel> Value;
    fw::Ref<fw::Button> Previous, Next, Select;
    fw::Ref<fw::Button> Mute;  // volumes only
    fw::Ref<fw::TextLabel> MuteCaption;
    fw::Ref<fw::Image> Highlight;

    void StepBack();
    void StepOn();
    void ToggleMute();

    // The look and the keys of a chosen row, of a row next to it (its name takes `selectKeys`),
    // or of any other row.
    void showChosen(bool chosen, std::vector<std::string> selectKeys);

  protected:
    void onEnable() override { refresh(); }
    void onFrame(const fw::FrameTime&) override { refresh(); }

  private:
    void step(int direction);
    // Shows the value when it differs from what is shown.
    void refresh();
    // The mute setting of a volume row, or none.
    const PlayerSetting* muted() const;

    int32_t shown_ = -1;
    int32_t shownMuted_ = -1;
    std::string shownCulture_;
};

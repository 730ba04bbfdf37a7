#pragma once
// The settings panel, in the main menu and behind a level's pause dialog: its rows (SettingRow)
// and a sample of the culture's numbers and dates. Mouse and finger press the rows' buttons;
// the keys work on one chosen row at a time, highlighted: Up and Down choose (a press on a
// row's name chooses it too), Left and Right step its value, M mutes a volume. The panel
// starts on its first row each time it opens.

#include <vector>

#include "menus/SettingRow.h"
#include "scene/Describe.h"
#include "ui/TextLabel.h"

class SettingsPanel : public fw::Behaviour {
    FW_BEHAVIOUR(SettingsPanel)
  public:
    // In the order Up and Down go through them (from the last, Down comes to the first).
    std::vector<fw::Ref<SettingRow>> Rows;
    fw::Ref<fw::TextLabel> Sample;

    void SelectRow(int row);
    int selectedRow() const { return selected_; }

  protected:
    void onEnable() override;
    void onFrame(const fw::FrameTime&) override;

  private:
    void showSample();

    int selected_ = 0;
    std::string sampleCulture_;
};

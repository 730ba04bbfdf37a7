/*
 * Changes one stored setting and keeps its row's labels in step with the store. The button
 * handlers write to the store and then call refresh, which reads the values back and compares them
 * with the last ones shown before touching a label. The row keeps no setting value of its own,
 * only those last shown values. Highlight and keys are separate: they change only through
 * showChosen, which SettingsPanel calls for its rows.
 */
#include "menus/SettingRow.h"

#include "core/Services.h"
#include "log/Log.h"

FW_DEFINE_BEHAVIOUR(SettingRow)
void SettingRow::describe(fw::Describe<SettingRow>& d) {
    // The two mute settings have no name here, as a volume row reaches them through muted().
    d.field("setting", &SettingRow::setting,
            {{"EffectsVolume", Setting::EffectsVolume},
             {"EngineVolume", Setting::EngineVolume},
             {"Fullscreen", Setting::Fullscreen},
             {"Vsync", Setting::Vsync},
             {"FrameCap", Setting::FrameCap},
             {"InterfaceScale", Setting::InterfaceScale},
             {"ShowFrameTimes", Setting::ShowFrameTimes},
             {"PauseOnFocusLoss", Setting::PauseOnFocusLoss},
             {"Culture", Setting::Culture}})
        .field("Value", &SettingRow::Value)
        .field("Previous", &SettingRow::Previous)
        .field("Next", &SettingRow::Next)
        .field("Select", &SettingRow::Select)
        .field("Mute", &SettingRow::Mute)
        .field("MuteCaption", &SettingRow::MuteCaption)
        .field("Highlight", &SettingRow::Highlight)
        .method("StepBack", &SettingRow::StepBack)
        .method("StepOn", &SettingRow::StepOn)
        .method("ToggleMute", &SettingRow::ToggleMute);
}

namespace {

constexpr fw::Color kChosen{1.0f, 0.78f, 0.25f, 0.55f};
// Alpha 0 makes the highlight invisible while its object stays active.
constexpr fw::Color kPlain{1.0f, 1.0f, 1.0f, 0.0f};

}  // namespace

// Null for a setting that is not a volume, so callers must test the result.
const PlayerSetting* SettingRow::muted() const {
    if (setting == Setting::EffectsVolume) return &PlayerSettings::of(Setting::EffectsMuted);
    if (setting == Setting::EngineVolume) return &PlayerSettings::of(Setting::EngineMuted);
    return nullptr;
}

void SettingRow::step(int direction) {
    fw::PreferenceStore* store = prefs(*this);
    if (!store) {
        fw::log("settings: no preference store; the setting is not kept");
        return;
    }
    const int32_t now = PlayerSettings::step(*store, PlayerSettings::of(setting), direction);
    // Turning a muted volume up or down is asking to hear it.
    if (const PlayerSetting* m = muted()) PlayerSettings::write(*store, *m, 0);
    fw::log("settings: ", PlayerSettings::of(setting).key.name, " ", now);
    refresh();
}

void SettingRow::StepBack() {
    step(-1);
}

void SettingRow::StepOn() {
    step(+1);
}

void SettingRow::ToggleMute() {
    fw::PreferenceStore* store = prefs(*this);
    const PlayerSetting* m = muted();
    if (!store || !m) return;
    // Any value other than 0 counts as muted and goes to 0; 0 goes to 1.
    PlayerSettings::write(*store, *m, PlayerSettings::read(store, *m) ? 0 : 1);
    fw::log("settings: ", m->key.name, " ", PlayerSettings::read(store, *m));
    refresh();
}

void SettingRow::refresh() {
    const fw::PreferenceStore* store = prefs(*this);
    const int32_t value = PlayerSettings::read(store, PlayerSettings::of(setting));
    const PlayerSetting* m = muted();
    const int32_t isMuted = m ? PlayerSettings::read(store, *m) : 0;
    const std::string& cultureNow = culture(*this).name();
    // The Culture row also compares the name, since its text is built from that as well as from
    // the stored value. shownMuted_ starts at -1 while a row without mute reads 0, so its first
    // call gets past this test.
    if (value == shown_ && isMuted == shownMuted_ &&
        (setting != Setting::Culture || cultureNow == shownCulture_))
        return;
    shown_ = value;
    shownMuted_ = isMuted;
    if (setting == Setting::Culture) shownCulture_ = cultureNow;
    // Muting hides only the text: the volume stays in the store and shows again after unmuting.
    if (Value)
        Value->text = isMuted
                          ? "MUTED"
                          : PlayerSettings::text(PlayerSettings::of(setting), value, cultureNow);
    if (MuteCaption) MuteCaption->text = isMuted ? "UNMUTE" : "MUTE";
}

// Each call replaces the whole key lists, and an empty list takes the keys away. The row losing
// the choice therefore needs its own call, or two rows would answer Left and Right.
void SettingRow::showChosen(bool chosen, std::vector<std::string> selectKeys) {
    if (Highlight) Highlight->colour = chosen ? kChosen : kPlain;
    if (Previous)
        Previous->keys =
            chosen ? std::vector<std::string>{"Left", "PadDpLeft"} : std::vector<std::string>{};
    if (Next)
        Next->keys =
            chosen ? std::vector<std::string>{"Right", "PadDpRight"} : std::vector<std::string>{};
    if (Mute)
        Mute->keys = chosen ? std::vector<std::string>{"M", "PadX"} : std::vector<std::string>{};
    if (Select) Select->keys = std::move(selectKeys);
}

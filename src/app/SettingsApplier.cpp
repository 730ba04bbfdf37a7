/*
 * Carries the player's stored settings to the audio system, the interface and the shared Culture
 * object. apply() runs each frame, looks its services up afresh and compares them, with the
 * store's revision, to what it saw last; it returns early when nothing differs, else applies
 * everything again.
 */
#include "SettingsApplier.h"

#include "audio/AudioSystem.h"
#include "core/PlayerSettings.h"
#include "format/Culture.h"
#include "log/Log.h"
#include "prefs/PreferenceStore.h"
#include "scene/World.h"
#include "ui/UiSystem.h"

namespace fw {

SettingsApplier::SettingsApplier(World& world, Culture& culture, std::string defaultCulture)
    : world_(world), culture_(culture), defaultCulture_(std::move(defaultCulture)) {}

void SettingsApplier::apply() {
    const PreferenceStore* store = world_.service<PreferenceStore>();
    AudioSystem* audio = world_.service<AudioSystem>();
    UiSystem* ui = world_.service<UiSystem>();
    const std::uint64_t revision = store ? store->revision() : 0;
    // Without applied_, a first call with no store, audio or interface would match the null fields
    // and never choose the culture.
    if (applied_ && store == store_ && revision == revision_ && audio == audio_ && ui == ui_)
        return;
    applied_ = true;
    store_ = store;
    revision_ = revision;
    audio_ = audio;
    ui_ = ui;
    using PlayerSettings::of;
    if (audio) {
        audio->setGroupVolume(
            SoundGroup::Effects,
            PlayerSettings::volume(store, Setting::EffectsVolume, Setting::EffectsMuted));
        audio->setGroupVolume(
            SoundGroup::Engine,
            PlayerSettings::volume(store, Setting::EngineVolume, Setting::EngineMuted));
    }
    if (ui) {
        // The setting is a percentage: 125 becomes a scale of 1.25.
        ui->setInterfaceScale(
            static_cast<float>(PlayerSettings::read(store, of(Setting::InterfaceScale))) / 100.0f);
    }
    const std::string_view name = PlayerSettings::cultureName(store);
    const Culture chosen = name.empty() ? Culture::choose(defaultCulture_) : Culture::choose(name);
    // A pass may have another cause, such as a new audio system, so the comparison keeps the log
    // to real changes of culture.
    if (!(chosen == culture_)) {
        culture_ = chosen;
        log("culture of numbers and dates: ", culture_.name());
    }
}

}  // namespace fw

#pragma once
// Applies the player's settings (PlayerSettings.h) from the preference store to the engine's
// services as soon as they change: the volumes of the effects and of the engines, the interface
// scale and the culture of number and date texts. It works in the frame's update phase, after
// the behaviours (the settings panel writes the store in a button's handler), so a change shows
// in the frame it was made; a store, an audio system or an interface that comes later (a
// window's, a replay's) is given the settings when it comes. The window's own settings
// (fullscreen, vsync, the frame cap) are the window runner's.

#include <cstdint>
#include <string>

#include "scene/FrameSystem.h"

namespace fw {

class Culture;
class PreferenceStore;
class AudioSystem;
class UiSystem;

class SettingsApplier : public FrameSystem {
  public:
    // `culture` is the World's culture service, set to the stored culture or, for the system's,
    // to Culture::choose(defaultCulture) (the settings file's, else the environment's).
    SettingsApplier(World& world, Culture& culture, std::string defaultCulture);

    // Applies what changed since the last call (everything the first time).
    void apply();
    void frameUpdate(World&, const FrameTime&) override { apply(); }

  private:
    World& world_;
    Culture& culture_;
    std::string defaultCulture_;
    const PreferenceStore* store_ = nullptr;
    std::uint64_t revision_ = 0;
    const AudioSystem* audio_ = nullptr;
    const UiSystem* ui_ = nullptr;
    bool applied_ = false;
};

}  // namespace fw

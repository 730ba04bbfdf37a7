#pragma once
// The vehicle service of a World: the global steering settings, the driving controls (gas,
// brake, reverse, left, right) gathered from the on-screen pedals, the InputState's pedals and
// the keyboard and gamepad (its triggers as the gas and brake, its left stick as analog
// steering and as the tilt where the device has no tilt sensor), and the vehicle-following
// cameras, moved in the afterUpdate phase.
//
// Made by its World (world.makeSystem<fw::VehicleSystem>()), which owns it and keeps it until
// every component is gone; the settings are a service of their own. The InputState is the
// World's service of that type, read in each input phase.

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "scene/FrameSystem.h"
#include "vehicle/VehicleSettings.h"

namespace fw {

class InputBindings;
class InputState;
class PedalButtons;
class VehicleCamera;
class World;

enum class Control : int { Gas, Brake, Reverse, Left, Right };

class VehicleSystem : public FrameSystem {
  public:
    static constexpr int kControlCount = 5;

    explicit VehicleSystem(World& world);

    VehicleSettings& settings() { return settings_; }

    // Whether the control is held now, by any means.
    bool held(Control control) const { return held_[int(control)]; }
    // A gamepad's left stick, -1 (full left) to 1 (full right), past its dead zone; 0 while
    // the stick stands in for the tilt of tilt steering.
    float padSteering() const { return padSteering_; }
    // Whether the player drives now by their own controls: a driving key or pad button held,
    // the pad's stick pushed past its dead zone, or an on-screen pedal pressed. The InputState's
    // named pedals (a bot's, a script's) are not the player's hands and do not count.
    bool playerDriving(const InputState& input) const;
    // The control a pedal name stands for ("gas", "brake", "reverse", "left", "right"). A
    // binding of an action of that name (see input/InputBindings.h) gives the control's keys;
    // without one it has its built-in keys (gas W, Up and the right trigger and shoulder, ...).
    static std::optional<Control> controlNamed(std::string_view name);

    void readInput(World& world) override;
    void afterUpdate(World& world) override;

    // Called by the components as they are enabled, disabled, pressed and let go.
    void addPedal(PedalButtons& pedal);
    void removePedal(PedalButtons& pedal);
    void refresh(PedalButtons& pedal);
    void addCamera(VehicleCamera& camera);
    void removeCamera(VehicleCamera& camera);

  private:
    bool keysHeld(const InputState& input, Control control) const;
    bool controlKeyHeld(const InputState& input, Control control) const;
    static bool ownKeysHeld(const InputState& input, const PedalButtons& pedal);
    void readSteering(const InputState& input);
    void settle(int control);
    void releaseLatches(int heldControl);

    VehicleSettings settings_;
    World& world_;
    std::array<bool, kControlCount> held_{};
    std::array<bool, kControlCount> fromInput_{};
    float padSteering_ = 0.0f;
    bool feedsTilt_ = false;  // the tilt came from the input in the last input phase
    std::vector<PedalButtons*> pedals_;
    std::vector<VehicleCamera*> cameras_;
};

}  // namespace fw

#pragma once
// The global steering settings of the vehicle package. They live as long as the World that
// runs the game (owned by its VehicleSystem), so every scene sees the last choice.
//
// With both flags off a vehicle steers by the on-screen left and right buttons (and the
// keyboard); with tilt steering by the device's tilt, with steering-wheel steering by the
// on-screen wheel. Whoever reads the device or draws the wheel puts its value in `tilt` or
// `wheel`; the keyboard's left and right keys steer in every scheme.

namespace fw {

class World;

class VehicleSettings {
  public:
    bool tiltSteering = false;
    bool steeringWheel = false;

    float tilt = 0.0f;   // the device's tilt, -1 (full left) to 1 (full right)
    float wheel = 0.0f;  // the on-screen steering wheel, -1 to 1

    // The settings of the world's vehicle service; nullptr when it has none.
    static VehicleSettings* of(const World& world);

    // The steering the chosen scheme asks for, -1 to 1, before the keyboard's share.
    float schemeSteering() const;
};

}  // namespace fw

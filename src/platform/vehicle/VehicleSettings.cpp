#include "vehicle/VehicleSettings.h"

#include <algorithm>
#include <cmath>

#include "scene/World.h"

namespace fw {

VehicleSettings* VehicleSettings::of(const World& world) {
    return world.service<VehicleSettings>();
}

float VehicleSettings::schemeSteering() const {
    // The tilt wins when a scene sets both: it is the one a player cannot see.
    const float value = tiltSteering ? tilt : steeringWheel ? wheel : 0.0f;
    return std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
}

}  // namespace fw

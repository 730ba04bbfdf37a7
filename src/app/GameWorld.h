#pragma once
// What every run of the game sets up in its World before the first scene: the scene types, the
// engine systems (physics, vehicles, navigation), the ad networks configured from the
// settings, and the services: the store, the culture, the store addresses.

#include "Settings.h"

namespace fw {

class Culture;
class PreferenceStore;
class World;

void setUpGameWorld(World& world, Settings& settings, PreferenceStore& store, Culture& culture);

}  // namespace fw

#pragma once
// What every run of the game sets up in its World before the first scene: the scene types, the
// engine systems (physics, vehicles, navigation), the ad networks configured from the
// settings, and the services: the store, the culture, the store addresses.

#include <filesystem>

#include "Settings.h"

namespace fw {

class Culture;
class InputBindings;
class PreferenceStore;
class World;

void setUpGameWorld(World& world, Settings& settings, PreferenceStore& store, Culture& culture);

// The World's bindings with the game's actions and their default keys, from bindings.json in
// the asset folder (a missing or wrong file is logged, and the buttons answer their own keys).
InputBindings& setUpBindings(World& world, const std::filesystem::path& assetDir);

}  // namespace fw

/*
 * Prepares a World for a run: setUpGameWorld registers the types, makes the engine systems, hands
 * over the services and applies the stored settings, and setUpBindings adds the player's actions.
 * The services go in as addresses of the caller's objects, so those must live as long as the World
 * uses them.
 */
#include "GameWorld.h"

#include "SettingsApplier.h"
#include "TypeList.h"
#include "ads/AdNetworks.h"
#include "format/Culture.h"
#include "input/InputBindings.h"
#include "log/Log.h"
#include "nav/NavigationSystem.h"
#include "physics/PhysicsSystem.h"
#include "prefs/PreferenceStore.h"
#include "scene/World.h"
#include "vehicle/VehicleSystem.h"

namespace fw {

void setUpGameWorld(World& world, Settings& settings, PreferenceStore& store, Culture& culture) {
    registerAllTypes();
    world.makeSystem<PhysicsSystem>();
    world.makeSystem<VehicleSystem>();
    world.makeSystem<NavigationSystem>();
    AdNetworks::of(world).configure(settings.ads);
    world.setService(&store);
    world.setService(&culture);
    world.setService(&settings.addresses);
    // The stored settings hold from the start: the culture before anything is formatted.
    world.makeSystem<SettingsApplier>(culture, settings.culture).apply();
}

InputBindings& setUpBindings(World& world, const std::filesystem::path& assetDir) {
    InputBindings& bindings = world.makeSystem<InputBindings>();
    std::string error;
    // A failed load does not stop the run: the reason is logged and the bindings are returned as
    // they stand.
    if (!bindings.loadActions(assetDir / "bindings.json", error))
        log("bindings: ", error, "; the buttons answer their own keys only");
    return bindings;
}

}  // namespace fw

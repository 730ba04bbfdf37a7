#include "core/Services.h"

#include "format/WallClock.h"
#include "log/Log.h"
#include "scene/World.h"

fw::PreferenceStore* prefs(const fw::Behaviour& behaviour) {
    return behaviour.world().service<fw::PreferenceStore>();
}

int32_t readPref(const fw::Behaviour& behaviour, std::string_view name, int32_t fallback) {
    const fw::PreferenceStore* store = prefs(behaviour);
    return store ? store->getInt(name, fallback) : fallback;
}

void writePref(const fw::Behaviour& behaviour, std::string_view name, int32_t value, bool save) {
    fw::PreferenceStore* store = prefs(behaviour);
    if (!store) {
        fw::log("no preference store is set up: \"", name, "\" = ", value, " is not kept");
        return;
    }
    store->setInt(name, value);
    if (save) store->save();
}

int32_t readPref(const fw::Behaviour& behaviour, const PrefKey& key) {
    return readPref(behaviour, key.name, key.fallback);
}

// Does not ask for a save, so the value reaches the file later.
void writePref(const fw::Behaviour& behaviour, const PrefKey& key, int32_t value) {
    writePref(behaviour, key.name, value);
}

const fw::Culture& culture(const fw::Behaviour& behaviour) {
    if (auto* c = behaviour.world().service<fw::Culture>()) return *c;
    // Static, because the caller gets a reference that must outlive this call.
    static const fw::Culture fallback;
    return fallback;
}

fw::LocalDateTime wallNow(const fw::Behaviour& behaviour) {
    const fw::World& world = behaviour.world();
    // The World's clock is driven by the World's real time, not by the system's clock.
    if (const auto* clock = world.service<fw::WallClock>())
        return clock->now(world.time().realTime);
    return fw::localNow();
}

#include "core/Services.h"

#include "log/Log.h"
#include "scene/World.h"

fw::PreferenceStore& prefs(const fw::Behaviour& behaviour) {
    if (auto* store = behaviour.world().service<fw::PreferenceStore>()) return *store;
    static fw::PreferenceStore fallback;
    static bool told = false;
    if (!told) {
        fw::log("no preference store is set up; keeping progress in memory only");
        told = true;
    }
    return fallback;
}

int32_t readPref(const fw::Behaviour& behaviour, const PrefKey& key) {
    return prefs(behaviour).getInt(key.name, key.fallback);
}

void writePref(const fw::Behaviour& behaviour, const PrefKey& key, int32_t value) {
    prefs(behaviour).setInt(key.name, value);
}

const fw::Culture& culture(const fw::Behaviour& behaviour) {
    if (auto* c = behaviour.world().service<fw::Culture>()) return *c;
    static const fw::Culture fallback;
    return fallback;
}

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

const fw::Culture& culture(const fw::Behaviour& behaviour) {
    if (auto* c = behaviour.world().service<fw::Culture>()) return *c;
    static const fw::Culture fallback;
    return fallback;
}

#pragma once

#include "core/PrefKeys.h"
#include "format/Culture.h"
#include "prefs/PreferenceStore.h"
#include "scene/Behaviour.h"

// The engine services game code reaches through the World its behaviour lives in.

// The preference store of the World a behaviour lives in. A World without one (a tool or a test
// that set none) gets a store in memory, named once in the log, so reads and writes still work.
fw::PreferenceStore& prefs(const fw::Behaviour& behaviour);

// A key of the registry, read with its default, and written.
int32_t readPref(const fw::Behaviour& behaviour, const PrefKey& key);
void writePref(const fw::Behaviour& behaviour, const PrefKey& key, int32_t value);

// The culture of the game's number and date texts: the World's, else en-US.
const fw::Culture& culture(const fw::Behaviour& behaviour);

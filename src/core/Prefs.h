#pragma once

#include "prefs/PreferenceStore.h"
#include "scene/Behaviour.h"

// The preference store of the World a behaviour lives in. A World without one (a tool or a test
// that set none) gets a store in memory, named once in the log, so reads and writes still work.
fw::PreferenceStore& prefs(const fw::Behaviour& behaviour);

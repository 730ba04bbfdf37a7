#pragma once

#include "format/Culture.h"
#include "prefs/PreferenceStore.h"
#include "scene/Behaviour.h"

// The engine services game code reaches through the World its behaviour lives in.

// The preference store of the World a behaviour lives in. A World without one (a tool or a test
// that set none) gets a store in memory, named once in the log, so reads and writes still work.
fw::PreferenceStore& prefs(const fw::Behaviour& behaviour);

// The culture of the game's number and date texts: the World's, else en-US.
const fw::Culture& culture(const fw::Behaviour& behaviour);

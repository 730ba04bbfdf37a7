#pragma once

#include "core/PrefKeys.h"
#include "format/Culture.h"
#include "format/DateTime.h"
#include "prefs/PreferenceStore.h"
#include "scene/Behaviour.h"

// The engine services game code reaches through the World its behaviour lives in.

// The preference store of the World a behaviour lives in, or null in a World without one (a
// tool or a test that set none). There reads give their default and writes are dropped, each
// drop named in the log.
fw::PreferenceStore* prefs(const fw::Behaviour& behaviour);

// A key of the registry, read with its default, and written.
int32_t readPref(const fw::Behaviour& behaviour, const PrefKey& key);
void writePref(const fw::Behaviour& behaviour, const PrefKey& key, int32_t value);
// A key by name with the reader's own default, for keys that scene data names. `save` writes
// the store's file at once rather than at its next checkpoint.
int32_t readPref(const fw::Behaviour& behaviour, std::string_view name, int32_t fallback);
void writePref(const fw::Behaviour& behaviour, std::string_view name, int32_t value,
               bool save = false);

// The culture of the game's number and date texts: the World's, else en-US.
const fw::Culture& culture(const fw::Behaviour& behaviour);

// The local date and time now: the World's wall clock (set for a run with --now), else the
// system's.
fw::LocalDateTime wallNow(const fw::Behaviour& behaviour);

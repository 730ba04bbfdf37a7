#pragma once
// Wires the preference store into the frame: it flushes on its own a short time after an
// unsaved write (ticked with the real clock, so a paused game still saves), and before every
// scene load. The program flushes it once more at quit.

#include "prefs/PreferenceStore.h"
#include "scene/FrameSystem.h"

namespace fw {

class PreferenceFlushing : public FrameSystem {
  public:
    explicit PreferenceFlushing(PreferenceStore& store) : store_(store) {}

    void readInput(World& world) override;
    void beforeSceneLoad(World&) override { store_.flush(); }

  private:
    PreferenceStore& store_;
};

}  // namespace fw

#pragma once
// Wires the preference store into the frame: it flushes on its own a short time after an
// unsaved write (ticked with the real frame time, so a paused game still saves), and it is
// checkpointed at every scene load, where a moment's wait for the disk goes unseen: what was
// saved before then survives a power cut too. The program flushes it once more at quit.

#include "prefs/PreferenceStore.h"
#include "scene/FrameSystem.h"

namespace fw {

class PreferenceFlushing : public FrameSystem {
  public:
    explicit PreferenceFlushing(PreferenceStore& store) : store_(store) {}

    void readInput(World& world) override;
    void beforeSceneLoad(World&) override { store_.checkpoint(); }

  private:
    PreferenceStore& store_;
};

}  // namespace fw

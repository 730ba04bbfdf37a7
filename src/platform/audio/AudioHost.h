#pragma once
// The hidden component that owns a World's AudioSystem and lets its real time pass each frame.
// Made by AudioSystem::of or install; not for scene files.

#include <memory>

#include "audio/AudioSystem.h"
#include "scene/Describe.h"

namespace fw {

class AudioHost : public Behaviour {
    FW_BEHAVIOUR(AudioHost)
  public:
    explicit AudioHost(AudioOutput output = AudioOutput::Silent)
        : system_(std::make_unique<AudioSystem>(output, handle())) {}
    AudioHost(const AudioHost&) = delete;

    AudioSystem& system() { return *system_; }

  protected:
    void onFrame(const FrameTime& t) override { system_->update(t.realDt); }
    void onDestroy() override;

  private:
    std::unique_ptr<AudioSystem> system_;
};

}  // namespace fw

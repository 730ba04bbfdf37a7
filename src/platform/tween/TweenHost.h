#pragma once
// The hidden component that owns a World's TweenSystem and steps it in its frame update. Made
// by TweenSystem::of; not for scene files.

#include "scene/Describe.h"
#include "tween/TweenSystem.h"

namespace fw {

class TweenHost : public Behaviour {
    FW_BEHAVIOUR(TweenHost)
  public:
    TweenHost() : system_(handle()) {}
    TweenHost(const TweenHost&) = delete;

    TweenSystem& system() { return system_; }

  protected:
    void onCreate() override { system_.bind(world()); }
    void onFrame(const FrameTime& t) override { system_.step(t); }
    void onDestroy() override;

  private:
    TweenSystem system_;
};

}  // namespace fw

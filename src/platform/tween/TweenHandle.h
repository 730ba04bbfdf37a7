#pragma once

#include <cstdint>

#include "scene/Handle.h"

namespace fw {

// Names one tween started through a TweenSystem. A handle to a tween that has finished, was
// cancelled, or whose system is gone reads as not running; cancelling it does nothing.
class TweenHandle {
  public:
    TweenHandle() = default;

    bool running() const;
    void cancel() const;

  private:
    friend class TweenSystem;
    TweenHandle(HandleId system, uint32_t slot, uint32_t generation)
        : system_(system), slot_(slot), generation_(generation) {}

    HandleId system_;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace fw

#pragma once
// Where one clip stands in its playing: the shared playhead of AnimationController and
// AnimationPlayer. Holds a Ref, so a clip destroyed meanwhile simply stops playing.

#include "anim/AnimationClip.h"

namespace fw {

class ClipPlayback {
  public:
    // Starts the clip from its beginning and puts its targets in their first pose at once.
    void start(AnimationClip& clip);
    // Stops where it is: the targets keep their pose.
    void stop() { playing_ = false; }
    // Forgets the clip.
    void clear();
    // Moves the playhead by dt seconds and applies the pose. A clip that does not loop stops
    // at its end, holding its last pose, and makes the clip's onEnd calls; a looping one wraps.
    void advance(float dt);

    bool playing() const { return playing_ && clip_.alive(); }
    AnimationClip* clip() const { return clip_.get(); }
    float time() const { return time_; }

  private:
    Ref<AnimationClip> clip_;
    float time_ = 0;
    bool playing_ = false;
};

}  // namespace fw

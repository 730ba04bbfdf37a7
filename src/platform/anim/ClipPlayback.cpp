#include "anim/ClipPlayback.h"

#include <cmath>

namespace fw {

void ClipPlayback::start(AnimationClip& clip) {
    clip_ = clip;
    time_ = 0;
    playing_ = true;
    clip.sample(0);
}

void ClipPlayback::clear() {
    clip_.reset();
    time_ = 0;
    playing_ = false;
}

void ClipPlayback::advance(float dt) {
    AnimationClip* clip = clip_.get();
    if (!playing_ || !clip || !(dt > 0)) return;
    const float length = clip->duration();
    time_ += dt;
    bool ended = false;
    if (clip->loop && length > 0) {
        time_ = std::fmod(time_, length);
    } else if (time_ >= length) {
        time_ = length;
        playing_ = clip->loop;  // a looping clip of one pose plays on, holding it
        ended = !clip->loop;
    }
    clip->sample(time_);
    // Last: a call may stop, restart or destroy what plays this clip. A stable copy, as the
    // calls may change the clip's own list.
    if (ended) {
        const std::vector<CallBinding> calls = clip->onEnd;
        for (const CallBinding& call : calls) call.invoke();
    }
}

}  // namespace fw

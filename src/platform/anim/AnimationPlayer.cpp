/*
 * Looks up clips by name among the object's components and hands the one found to the playback,
 * which onFrame() then advances. Every start goes through the play() that takes a name, so an
 * unknown name is logged there and leaves the current clip running.
 */
#include "anim/AnimationPlayer.h"

#include "log/Log.h"

namespace fw {

FW_DEFINE_BEHAVIOUR(AnimationPlayer)

void AnimationPlayer::describe(Describe<AnimationPlayer>& d) {
    // play is overloaded, so each cast picks one form, and the one taking a name is registered as
    // playClip.
    d.field("defaultClip", &AnimationPlayer::defaultClip)
        .field("playOnEnable", &AnimationPlayer::playOnEnable)
        .method("play", static_cast<void (AnimationPlayer::*)()>(&AnimationPlayer::play))
        .method("playClip",
                static_cast<void (AnimationPlayer::*)(const std::string&)>(&AnimationPlayer::play))
        .method("stop", &AnimationPlayer::stop);
}

AnimationClip* AnimationPlayer::findClip(std::string_view name) const {
    for (const auto& c : object().components())
        if (auto* clip = dynamic_cast<AnimationClip*>(c.get()); clip && clip->name == name)
            return clip;
    return nullptr;
}

void AnimationPlayer::play() {
    if (defaultClip.empty()) {
        log("animation player on '", object().name(), "': no default clip to play");
        return;
    }
    play(defaultClip);
}

void AnimationPlayer::play(const std::string& clip) {
    AnimationClip* found = findClip(clip);
    if (!found) {
        log("animation player on '", object().name(), "': no clip '", clip, "'; ignored");
        return;
    }
    // Starts over from 0 even if this clip is already playing.
    state_.playback.start(*found);
}

bool AnimationPlayer::isPlaying(std::string_view clip) const {
    // isPlaying() comes first: it is false for a destroyed clip, so clip() is not null after it.
    return isPlaying() && state_.playback.clip()->name == clip;
}

void AnimationPlayer::onCreate() {
    if (!defaultClip.empty() && !findClip(defaultClip))
        log("animation player on '", object().name(), "': default clip '", defaultClip,
            "' is not on the object");
}

void AnimationPlayer::onEnable() {
    if (playOnEnable && !defaultClip.empty()) play();
}

}  // namespace fw

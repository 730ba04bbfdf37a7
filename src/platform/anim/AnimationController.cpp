/*
 * Keeps a list of named booleans and plays whichever clip they select. A change in setBool() leads
 * through choose() to pick(), which scans the object's clips, and the playback is touched only
 * when the pick differs from the current clip. The list is gathered once, on first use.
 */
#include "anim/AnimationController.h"

#include <algorithm>

#include "log/Log.h"

namespace fw {

FW_DEFINE_BEHAVIOUR(AnimationController)

void AnimationController::describe(Describe<AnimationController>& d) {
    d.field("parameters", &AnimationController::parameters)
        .method("setTrue", &AnimationController::setTrue)
        .method("setFalse", &AnimationController::setFalse);
}

std::vector<AnimationController::Param>& AnimationController::params() const {
    if (state_.built) return state_.params;
    state_.built = true;
    auto add = [&](const std::string& name) {
        if (name.empty()) return;
        auto same = [&](const Param& p) { return p.name == name; };
        // Two clips may share a parameter, one for true and one for false, so a name is added only
        // once.
        if (std::none_of(state_.params.begin(), state_.params.end(), same))
            state_.params.push_back({name, false});
    };
    for (const std::string& p : parameters) add(p);
    for (const auto& c : object().components())
        if (auto* clip = dynamic_cast<AnimationClip*>(c.get())) add(clip->parameter);
    return state_.params;
}

AnimationController::Param* AnimationController::findParam(std::string_view name) const {
    for (Param& p : params())
        if (p.name == name) return &p;
    return nullptr;
}

void AnimationController::setBool(std::string_view parameter, bool value) {
    Param* p = findParam(parameter);
    if (!p) {
        log("animation controller on '", object().name(), "': no parameter '", parameter,
            "'; ignored");
        return;
    }
    if (p->value == value) return;
    p->value = value;
    // While not live the value is only stored; onEnable() calls choose() and catches up.
    if (isLive()) choose();
}

bool AnimationController::getBool(std::string_view parameter) const {
    const Param* p = findParam(parameter);
    return p && p->value;
}

bool AnimationController::hasParameter(std::string_view parameter) const {
    return findParam(parameter) != nullptr;
}

// With two clips on "Down", the first for true and the second for false, the second is picked at
// the start, as "Down" is false then. A clip without a parameter is used only if the whole scan
// finds no match.
AnimationClip* AnimationController::pick() const {
    AnimationClip* fallback = nullptr;
    for (const auto& c : object().components()) {
        auto* clip = dynamic_cast<AnimationClip*>(c.get());
        if (!clip) continue;
        if (clip->parameter.empty()) {
            if (!fallback) fallback = clip;
        } else if (getBool(clip->parameter) == clip->whenTrue) {
            return clip;
        }
    }
    return fallback;
}

void AnimationController::choose() {
    AnimationClip* next = pick();
    // Starting the same clip again would throw its playhead back to 0.
    if (next == state_.playback.clip()) return;
    if (next)
        state_.playback.start(*next);
    else
        state_.playback.clear();
}

}  // namespace fw

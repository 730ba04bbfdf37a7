/*
 * Turns the flat key arrays of the scene data into sorted tracks and poses the targets from them
 * at a given time. The first call to duration() or sample() builds the tracks and keeps them, so
 * fields changed after that show only once rebuild() has been called. Building drops faulty data
 * and leaves no empty track, which apply() relies on when it reads the first and last key.
 */
#include "anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "log/Log.h"

namespace fw {

FW_DEFINE_BEHAVIOUR(AnimationClip)

void AnimationClip::describe(Describe<AnimationClip>& d) {
    d.field("name", &AnimationClip::name)
        .field("parameter", &AnimationClip::parameter)
        .field("whenTrue", &AnimationClip::whenTrue)
        .field("loop", &AnimationClip::loop)
        .field("targets", &AnimationClip::targets)
        .field("properties", &AnimationClip::properties)
        .field("keyTrack", &AnimationClip::keyTrack)
        .field("keyTime", &AnimationClip::keyTime)
        .field("keyValue", &AnimationClip::keyValue)
        .field("onEnd", &AnimationClip::onEnd);
}

float AnimationClip::duration() const {
    return built().duration;
}

void AnimationClip::sample(float time) const {
    for (const Track& track : built().tracks) apply(track, time);
}

const AnimationClip::Built& AnimationClip::built() const {
    if (!built_.done) {
        // build() appends to what it is given, so it must get an empty Built; done holds it to one
        // run until rebuild() resets it.
        build(built_);
        built_.done = true;
    }
    return built_;
}

std::string AnimationClip::label() const {
    return "animation clip '" + name + "' on '" + object().name() + "'";
}

void AnimationClip::build(Built& out) const {
    if (properties.size() != targets.size())
        log(label(), ": ", targets.size(), " targets but ", properties.size(),
            " properties; the extra ones are left out");
    const size_t trackCount = std::min(properties.size(), targets.size());
    for (size_t i = 0; i < trackCount; ++i) {
        if (properties[i] < 0 || properties[i] > 2) {
            log(label(), ": track ", i, " has property ", properties[i],
                " (0 position, 1 rotation, 2 scale expected); left out");
            continue;
        }
        // Logged but kept: its keys still count towards the duration, and apply() skips the null
        // target.
        if (!targets[i]) log(label(), ": track ", i, " has no target");
        out.tracks.push_back({i, static_cast<TrackProperty>(properties[i]), {}});
    }
    if (keyTrack.size() != keyTime.size() || keyTime.size() != keyValue.size())
        log(label(), ": keyTrack, keyTime and keyValue differ in length (", keyTrack.size(), ", ",
            keyTime.size(), ", ", keyValue.size(), "); the extra keys are left out");
    const size_t keyCount = std::min({keyTrack.size(), keyTime.size(), keyValue.size()});
    for (size_t k = 0; k < keyCount; ++k) {
        // Matched by the index stored in the track, as left-out tracks shift positions: with
        // properties [0, 7, 2], target 2 sits at position 1, yet keys still name it 2.
        auto track = std::find_if(out.tracks.begin(), out.tracks.end(), [&](const Track& t) {
            return static_cast<int64_t>(t.target) == keyTrack[k];
        });
        if (track == out.tracks.end()) {
            log(label(), ": key ", k, " names track ", keyTrack[k],
                ", which is missing or left out; left out");
            continue;
        }
        if (!std::isfinite(keyTime[k]) || keyTime[k] < 0) {
            log(label(), ": key ", k, " has time ", keyTime[k], "; left out");
            continue;
        }
        track->keys.push_back({keyTime[k], keyValue[k]});
        out.duration = std::max(out.duration, keyTime[k]);
    }
    // Stable, so keys with equal times stay in data order and the last of them wins at that time.
    for (Track& t : out.tracks)
        std::stable_sort(t.keys.begin(), t.keys.end(),
                         [](const Key& a, const Key& b) { return a.time < b.time; });
    std::erase_if(out.tracks, [](const Track& t) { return t.keys.empty(); });
}

void AnimationClip::apply(const Track& track, float time) const {
    SceneObject* target = targets[track.target].get();
    if (!target) return;
    const auto& keys = track.keys;
    // Finds the first key later than time, so below, time lies at or after a and strictly before
    // b, and the division is never by zero. With keys 0 at 0 s and 25 at 0.5 s, time 0.25 gives a
    // factor of 0.5 and a value of 12.5.
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const Key& k) { return t < k.time; });
    Vec3 value;
    if (after == keys.begin()) {
        value = keys.front().value;
    } else if (after == keys.end()) {
        value = keys.back().value;
    } else {
        const Key& a = *(after - 1);
        const Key& b = *after;
        value = glm::mix(a.value, b.value, (time - a.time) / (b.time - a.time));
    }
    switch (track.property) {
        case TrackProperty::Position:
            target->setLocalPosition(value);
            break;
        case TrackProperty::Rotation:
            target->setLocalAngles(value);
            break;
        case TrackProperty::Scale:
            target->setLocalScale(value);
            break;
    }
}

}  // namespace fw

#pragma once
// One keyframed clip, given in scene data: tracks that move the local position, rotation or
// scale of objects (the clip's own object or others, usually its descendants) over time. An
// AnimationController or AnimationPlayer on the same object plays the clips found there.
//
//   { "type": "AnimationClip", "fields": {
//       "name": "Lower", "parameter": "PlowDown", "whenTrue": true,
//       "targets": [ { "object": "Plough/Blade" } ], "properties": [1],
//       "keyTrack": [0, 0], "keyTime": [0, 0.5], "keyValue": [[0, 0, 0], [25, 0, 0]] } }
//
// Track i moves targets[i]'s property properties[i] (0 local position, 1 local rotation as
// Euler degrees, 2 local scale). Key k belongs to track keyTrack[k], at keyTime[k] seconds, with
// keyValue[k]. Values are interpolated linearly between keys (rotations as Euler angles, so a
// key of 360 spins a whole turn); before the first key a track holds its first value, after
// the last its last. Bad data (a track index or property out of range, arrays of different
// lengths, a negative time, a missing target) is logged once and the faulty keys or tracks are
// left out.
//
// `onEnd` lists calls made each time a playing of the clip reaches its last key (a clip that
// loops has no end): what a scene does when an animation is over, bound as buttons bind
// theirs, {"target": "Bale", "component": "UnParentBundle", "method": "Unparent"}.

#include <string>
#include <vector>

#include "scene/Describe.h"

namespace fw {

enum class TrackProperty : int32_t { Position = 0, Rotation = 1, Scale = 2 };

class AnimationClip : public Behaviour {
    FW_BEHAVIOUR(AnimationClip)
  public:
    std::string name;       // what AnimationPlayer::play names it by
    std::string parameter;  // for a controller: the boolean parameter that selects it
    bool whenTrue = true;   // ... and the value that parameter must have
    bool loop = false;      // wraps at its end instead of holding the last pose
    std::vector<Ref<SceneObject>> targets;
    std::vector<int32_t> properties;
    std::vector<int32_t> keyTrack;
    std::vector<float> keyTime;
    std::vector<Vec3> keyValue;
    std::vector<CallBinding> onEnd;

    // The time of the last key, in seconds.
    float duration() const;
    // Puts every live target into its pose at `time` (clamped to the clip). Targets destroyed
    // since are skipped.
    void sample(float time) const;
    // Drops what was built from the fields, so that changed fields take effect.
    void rebuild() { built_ = Built(); }

  private:
    struct Key {
        float time;
        Vec3 value;
    };
    struct Track {
        size_t target;
        TrackProperty property;
        std::vector<Key> keys;
    };
    // Built from the fields on first use. A copy of the component starts unbuilt, so that it
    // builds from its own (remapped) targets rather than the original's.
    struct Built {
        bool done = false;
        float duration = 0;
        std::vector<Track> tracks;
        Built() = default;
        Built(const Built&) {}
        Built& operator=(const Built&) { return *this = Built(); }
        Built& operator=(Built&&) = default;
    };

    const Built& built() const;
    void build(Built& out) const;
    void apply(const Track& track, float time) const;
    std::string label() const;

    mutable Built built_;
};

}  // namespace fw

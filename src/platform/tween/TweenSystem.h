#pragma once
// Tweens: moves of a value from where it is to a target over a duration, with an easing.
//
//   fw::TweenSystem::of(world).moveTo(button, marker.position(), 1.3f,
//                                     {.easing = fw::Easing::CircularIn});
//   fw::TweenSystem::of(world).tween(rect, [&] { return rect.anchoredPosition; },
//                                    [&](fw::Vec2 p) { rect.anchoredPosition = p; },
//                                    fw::Vec2(0, 100), 0.5f, {.realTime = true});
//
// Every tween is bound to an owner (a scene object or a component) by reference: once the owner
// is destroyed the tween ends without another call of its setter or completion. The start value
// is read when the tween starts; the first step comes in the next frame, so a tween started in
// a frame update moves by the same amounts whatever the order of the frame's updates.
//
// The system is a frame system owned by the World, made on first use, kept across scene loads:
// it steps every tween after the frame's behaviour updates, so any World can tween without
// setting anything up.

#include <cstdint>
#include <functional>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "scene/FrameSystem.h"
#include "scene/Handle.h"
#include "scene/Math.h"
#include "time/FrameTime.h"
#include "tween/TweenHandle.h"
#include "tween/TweenOptions.h"

namespace fw {

class World;
class SceneObject;

template <class V>
concept TweenValue = std::is_same_v<V, float> || std::is_same_v<V, Vec2> || std::is_same_v<V, Vec3>;

// Handled, so that a TweenHandle reads as not running once its system is gone.
class TweenSystem : public FrameSystem, public Handled {
  public:
    // The world whose frames count: a tween's first step is in the frame after its start.
    explicit TweenSystem(const World& world) : world_(world) {}

    // The world's tween system, made on first use.
    static TweenSystem& of(World& world);

    // Moves the object's world position to target over duration seconds. A move started on an
    // object that is already moving replaces that move.
    TweenHandle moveTo(SceneObject& object, Vec3 target, float duration, TweenOptions options = {});

    // Drives a float, Vec2 or Vec3 through a setter, starting from the getter's value now. The
    // setter is called only while owner lives.
    template <TweenValue V, class Get, class Set>
    TweenHandle tween(Handled& owner, Get&& get, Set&& set, V target, float duration,
                      TweenOptions options = {}) {
        const V from = get();
        Apply apply = [set = std::forward<Set>(set)](Handled&, Vec3 v) { set(fromVec3<V>(v)); };
        return start(owner, toVec3(from), toVec3(target), duration, std::move(options),
                     std::move(apply));
    }

    // Ends every tween of the owner (all channels), without their completions.
    void cancelAll(const Handled& owner);
    size_t activeCount() const { return live_.size() - deadCount_ + incoming_.size(); }

    // One frame: advances each tween by the frame's game or real time and sets its value.
    void step(const FrameTime& t);
    void frameUpdate(World&, const FrameTime& t) override { step(t); }

    bool running(const TweenHandle& h) const;
    void cancel(const TweenHandle& h);

  private:
    using Apply = std::function<void(Handled& owner, Vec3 value)>;

    struct Tween {
        HandleId owner;
        uint32_t slot = 0;
        TweenChannel channel = 0;
        Vec3 from{0}, to{0};
        float duration = 0;
        float elapsed = 0;
        long long startFrame = 0;
        Easing easing = Easing::QuadraticOut;
        int dims = 3;
        bool snap = false;
        bool realTime = false;
        bool dead = false;
        Apply apply;
        std::function<void()> onComplete;
    };
    // Where a handle's tween is: in live_ or, while a step runs, in incoming_.
    struct Slot {
        uint32_t index = 0;
        uint32_t generation = 1;
        bool incoming = false;
        bool used = false;
    };
    struct ChannelKey {
        uint64_t owner;
        TweenChannel channel;
        bool operator==(const ChannelKey&) const = default;
    };
    struct ChannelHash {
        size_t operator()(const ChannelKey& k) const { return k.owner * 31 + k.channel; }
    };

    template <class V>
    static Vec3 toVec3(V v) {
        if constexpr (std::is_same_v<V, float>)
            return Vec3(v, 0, 0);
        else if constexpr (std::is_same_v<V, Vec2>)
            return Vec3(v, 0);
        else
            return v;
    }
    template <class V>
    static V fromVec3(Vec3 v) {
        if constexpr (std::is_same_v<V, float>)
            return v.x;
        else if constexpr (std::is_same_v<V, Vec2>)
            return Vec2(v);
        else
            return v;
    }

    TweenHandle start(Handled& owner, Vec3 from, Vec3 to, float duration, TweenOptions options,
                      Apply apply);
    Tween* find(const TweenHandle& h);
    const Tween* find(const TweenHandle& h) const;
    Vec3 valueAt(const Tween& w, float fraction) const;
    void advance(size_t i, const FrameTime& t);
    void finish(Tween& w, bool complete);
    void compact();
    void mergeIncoming();
    void runCompletions();

    long long currentFrame() const;

    const World& world_;
    bool stepping_ = false;
    std::vector<Tween> live_;
    std::vector<Tween> incoming_;  // started while a step runs
    size_t deadCount_ = 0;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::unordered_map<ChannelKey, uint32_t, ChannelHash> channels_;
    std::vector<std::function<void()>> completions_;
};

// Shorthand: TweenSystem::of(object.world()).moveTo(...).
TweenHandle moveTo(SceneObject& object, Vec3 target, float duration, TweenOptions options = {});

}  // namespace fw

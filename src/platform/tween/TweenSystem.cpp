/*
 * Moves Vec3 values from a start to a target over time and passes them to a setter on the owner.
 * start() puts a tween in a list and gives it a slot, whose index and generation let a handle find
 * it after the list shifts. step() advances the live tweens, compacts the list, merges the tweens
 * started meanwhile and runs the completion callbacks last. A finished tween is first only marked
 * dead, so positions in the list hold during a step.
 */
#include "tween/TweenSystem.h"

#include <cmath>

#include "log/Log.h"
#include "scene/World.h"

namespace fw {

TweenSystem& TweenSystem::of(World& world) {
    return world.makeSystem<TweenSystem>();
}

TweenHandle moveTo(SceneObject& object, Vec3 target, float duration, TweenOptions options) {
    return TweenSystem::of(object.world()).moveTo(object, target, duration, std::move(options));
}

TweenHandle TweenSystem::moveTo(SceneObject& object, Vec3 target, float duration,
                                TweenOptions options) {
    options.channel = kPositionChannel;
    Apply apply = [](Handled& owner, Vec3 v) { static_cast<SceneObject&>(owner).setPosition(v); };
    // Starts from the present position, so a move that replaces a running one carries on from
    // where the object stands.
    return start(object, object.position(), target, duration, std::move(options), std::move(apply));
}

long long TweenSystem::currentFrame() const {
    return world_.time().frame;
}

TweenHandle TweenSystem::start(Handled& owner, Vec3 from, Vec3 to, float duration,
                               TweenOptions options, Apply apply) {
    // Checked before the channel is cleared, so a bad target leaves the running tween in place.
    if (!std::isfinite(to.x) || !std::isfinite(to.y) || !std::isfinite(to.z)) {
        log("tween: target (", to.x, ", ", to.y, ", ", to.z, ") is not a number; not started");
        return {};
    }
    if (!std::isfinite(duration) || duration < 0) {
        log("tween: duration ", duration, " is not a time; the tween ends at its next step");
        duration = 0;
    }
    if (!isKnownEasing(options.easing)) {
        log("tween: unknown easing ", static_cast<int>(options.easing),
            "; quadratic ease-out used");
        options.easing = Easing::QuadraticOut;
    }
    if (options.channel != 0) {
        // The replaced tween keeps its slot until compact(), so the new one gets a different slot.
        auto it = channels_.find({owner.handle().packed(), options.channel});
        if (it != channels_.end())
            cancel(TweenHandle(handle(), it->second, slots_[it->second].generation));
    }

    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    // During a step new tweens go to incoming_, so live_ cannot reallocate while advance() holds a
    // reference into it and runs a setter stored there.
    std::vector<Tween>& into = stepping_ ? incoming_ : live_;
    Slot& s = slots_[slot];
    s.used = true;
    s.incoming = stepping_;
    s.index = static_cast<uint32_t>(into.size());

    Tween w;
    w.owner = owner.handle();
    w.slot = slot;
    w.channel = options.channel;
    w.from = from;
    w.to = to;
    w.duration = duration;
    w.startFrame = currentFrame();
    w.easing = options.easing;
    w.snap = options.snap;
    w.realTime = options.realTime;
    w.apply = std::move(apply);
    w.onComplete = std::move(options.onComplete);
    into.push_back(std::move(w));
    if (options.channel != 0) channels_[{owner.handle().packed(), options.channel}] = slot;
    return TweenHandle(handle(), slot, s.generation);
}

TweenSystem::Tween* TweenSystem::find(const TweenHandle& h) {
    if (h.system_ != handle() || h.slot_ >= slots_.size()) return nullptr;
    const Slot& s = slots_[h.slot_];
    // finish() raises the generation, so a handle to an earlier tween in this slot no longer
    // matches.
    if (!s.used || s.generation != h.generation_) return nullptr;
    Tween& w = (s.incoming ? incoming_ : live_)[s.index];
    return w.dead ? nullptr : &w;
}

const TweenSystem::Tween* TweenSystem::find(const TweenHandle& h) const {
    return const_cast<TweenSystem*>(this)->find(h);
}

bool TweenSystem::running(const TweenHandle& h) const {
    return find(h) != nullptr;
}

void TweenSystem::cancel(const TweenHandle& h) {
    if (Tween* w = find(h)) finish(*w, false);
}

void TweenSystem::cancelAll(const Handled& owner) {
    const HandleId id = owner.handle();
    for (auto* list : {&live_, &incoming_})
        for (Tween& w : *list)
            if (!w.dead && w.owner == id) finish(w, false);
}

// Marks the tween dead (its place is reclaimed by compact()) and frees its handle and channel.
void TweenSystem::finish(Tween& w, bool complete) {
    w.dead = true;
    ++deadCount_;
    Slot& s = slots_[w.slot];
    ++s.generation;
    if (w.channel != 0) {
        auto it = channels_.find({w.owner.packed(), w.channel});
        if (it != channels_.end() && it->second == w.slot) channels_.erase(it);
    }
    // Queued, not called, so the callback runs after the last value is set and the lists are
    // settled.
    if (complete && w.onComplete) completions_.push_back(std::move(w.onComplete));
    w.onComplete = nullptr;
}

Vec3 TweenSystem::valueAt(const Tween& w, float fraction) const {
    Vec3 v = glm::mix(w.from, w.to, easedFraction(w.easing, fraction));
    if (fraction >= 1) v = w.to;  // exact arrival, whatever the rounding of the curve
    // Rounding comes after the exact arrival, so a target of 2.6 ends at 3.
    if (w.snap) v = glm::round(v);
    return v;
}

void TweenSystem::step(const FrameTime& t) {
    stepping_ = true;
    // Indices, not references: a setter may start tweens (they wait in incoming_).
    for (size_t i = 0; i < live_.size(); ++i) advance(i, t);
    stepping_ = false;
    compact();
    mergeIncoming();
    runCompletions();
}

void TweenSystem::advance(size_t i, const FrameTime& t) {
    Tween& w = live_[i];
    // A tween started in this frame takes its first step in the next one.
    if (w.dead || w.startFrame == t.frame) return;
    const float dt = w.realTime ? t.realDt : t.dt;
    // A tween of zero duration passes this test even when time stands still, and ends in this
    // step.
    if (!(dt > 0) && w.duration > 0) return;  // frozen: nothing changes
    Handled* owner = Handled::resolve(w.owner);
    if (!owner) {
        finish(w, false);
        return;
    }
    w.elapsed += dt > 0 ? dt : 0;
    // Overshoot is cut off: 0.53 s elapsed of 0.5 s gives 1, not 1.06.
    const float fraction = w.duration > 0 ? std::min(w.elapsed / w.duration, 1.0f) : 1.0f;
    const Vec3 v = valueAt(w, fraction);
    // Finished before the setter runs, so the setter already finds the handle and channel free.
    // The tween itself stays in live_ until compact(), which keeps w valid for the call.
    if (fraction >= 1) finish(w, true);
    w.apply(*owner, v);
}

void TweenSystem::compact() {
    if (deadCount_ == 0) return;
    size_t kept = 0;
    for (size_t i = 0; i < live_.size(); ++i) {
        if (live_[i].dead) {
            Slot& s = slots_[live_[i].slot];
            // Slots are freed only here, once their dead tween leaves the list, so no new tween
            // can take a slot that a dead one still names.
            s.used = false;
            freeSlots_.push_back(live_[i].slot);
            continue;
        }
        if (kept != i) live_[kept] = std::move(live_[i]);
        // Handles find tweens through this index, so it must follow the move: with the second of
        // three dead, the third goes from 2 to 1.
        slots_[live_[kept].slot].index = static_cast<uint32_t>(kept);
        ++kept;
    }
    live_.resize(kept);
    // finish() also counted tweens that died in incoming_; mergeIncoming() counts those again as
    // it moves them over.
    deadCount_ = 0;
}

void TweenSystem::mergeIncoming() {
    for (Tween& w : incoming_) {
        Slot& s = slots_[w.slot];
        s.incoming = false;
        s.index = static_cast<uint32_t>(live_.size());
        live_.push_back(std::move(w));
        if (live_.back().dead) ++deadCount_;  // cancelled during the step; compacted next time
    }
    incoming_.clear();
}

void TweenSystem::runCompletions() {
    if (completions_.empty()) return;
    // A completion may start tweens that complete at once; take the list first.
    std::vector<std::function<void()>> due;
    due.swap(completions_);
    for (auto& f : due) f();
    // Swapped back only if no callback queued more completions, as the swap would otherwise drop
    // them.
    if (completions_.empty()) {
        due.clear();
        completions_.swap(due);  // keep the capacity for next time
    }
}

}  // namespace fw

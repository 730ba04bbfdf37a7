/*
 * Passes a component's requests on to its World: enabled changes to the World itself, routines and
 * delayed calls to its scheduler. Methods named by text are looked up in the type table first, and
 * an unknown name is logged. Delayed calls are filed under the component's packed handle, by which
 * they are also cancelled.
 */
#include "scene/Behaviour.h"

#include "log/Log.h"
#include "scene/SceneObject.h"
#include "scene/TypeInfo.h"
#include "scene/World.h"

namespace fw {

World& Behaviour::world() const {
    return object_->world();
}

void Behaviour::onFrame(const FrameTime&) {
    type().markWithoutFrameUpdate();
}

void Behaviour::setEnabled(bool enabled) {
    // An unchanged flag stops here, so the World hears of real changes alone. Without an object
    // the flag is just stored.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (object_) world().componentEnabledChanged(*this);
}

void Behaviour::startRoutine(Routine routine) {
    if (!object_ || !object_->activeInScene() || dying_) {
        log(type().name(), ": a routine cannot start on an inactive object");
        return;
    }
    // The owner carries the epoch of this moment; stopRoutines raises routineEpoch_, which leaves
    // routines begun before it with an outdated number.
    world().scheduler().start(std::move(routine), RoutineOwner{handle().packed(), routineEpoch_});
}

bool Behaviour::startRoutine(std::string_view method) {
    const MethodInfo* m = type().method(method);
    if (!m || !m->routine) {
        log(type().name(), " has no routine '", method, "'");
        return false;
    }
    m->call(*this, {});
    return true;
}

void Behaviour::stopRoutines() {
    routineEpoch_ += 1;
}

void Behaviour::callLater(std::string_view method, float delay) {
    // A period of 0 means a single call.
    callRepeating(method, delay, 0);
}

void Behaviour::callRepeating(std::string_view method, float firstDelay, float period) {
    const MethodInfo* m = type().method(method);
    if (!m || m->arg != ArgKind::None) {
        log(type().name(), " has no method '", method, "' to call without an argument");
        return;
    }
    // The call holds the handle, not this, as the component may be gone when the delay is up;
    // resolve then gives null and nothing is called.
    const HandleId self = handle();
    world().scheduler().callLater(self.packed(), std::string(method), firstDelay, period,
                                  [self, m] {
                                      if (auto* b = static_cast<Behaviour*>(Handled::resolve(self)))
                                          m->call(*b, {});
                                  });
}

void Behaviour::cancelCalls(std::string_view method) {
    world().scheduler().cancelCalls(handle().packed(), method);
}

bool Behaviour::isCallPending(std::string_view method) const {
    return world().scheduler().isCallPending(handle().packed(), method);
}

}  // namespace fw

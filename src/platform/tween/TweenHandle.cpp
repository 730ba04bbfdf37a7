/*
 * Looks the system up by its handle on each call, so a tween handle may outlive its TweenSystem.
 */
#include "tween/TweenHandle.h"

#include "tween/TweenSystem.h"

namespace fw {

bool TweenHandle::running() const {
    auto* system = static_cast<TweenSystem*>(Handled::resolve(system_));
    return system && system->running(*this);
}

void TweenHandle::cancel() const {
    if (auto* system = static_cast<TweenSystem*>(Handled::resolve(system_))) system->cancel(*this);
}

}  // namespace fw

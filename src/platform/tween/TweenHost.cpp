/*
 * Withdraws the host's TweenSystem from the world when destroyed, unless another system is
 * registered there.
 */
#include "tween/TweenHost.h"

#include "scene/World.h"

namespace fw {

FW_DEFINE_BEHAVIOUR(TweenHost)

void TweenHost::describe(Describe<TweenHost>&) {}

void TweenHost::onDestroy() {
    if (world().service<TweenSystem>() == &system_) world().setService<TweenSystem>(nullptr);
}

}  // namespace fw

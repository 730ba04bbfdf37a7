/*
 * Sets the clearOfReserved flag of the object's UiRect while enabled and resets it when disabled.
 */
#include "ui/ClearOfReserved.h"

#include "log/Log.h"
#include "scene/SceneObject.h"
#include "ui/UiRect.h"

namespace fw {

FW_DEFINE_BEHAVIOUR(ClearOfReserved)

void ClearOfReserved::describe(Describe<ClearOfReserved>&) {}

void ClearOfReserved::onEnable() {
    apply(true);
}

void ClearOfReserved::onDisable() {
    apply(false);
}

void ClearOfReserved::apply(bool clear) {
    if (UiRect* rect = object().component<UiRect>()) {
        rect->clearOfReserved = clear;
    } else if (clear) {
        // Logged only on enabling; disabling without a UiRect has nothing to undo.
        log("ClearOfReserved on '", object().name(), "': the object has no UiRect to place");
    }
}

}  // namespace fw

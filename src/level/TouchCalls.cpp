#include "level/TouchCalls.h"

#include "scene/SceneObject.h"

FW_DEFINE_BEHAVIOUR(TouchCalls)
void TouchCalls::describe(fw::Describe<TouchCalls>& d) {
    d.field("tag", &TouchCalls::tag)
        .field("onTouch", &TouchCalls::onTouch)
        .field("once", &TouchCalls::once);
}

void TouchCalls::onTriggerEntry(fw::SceneObject& other) {
    if (other.tag() != tag || (once && touched_)) return;
    touched_ = true;
    // The list is copied: a call may hide this object, or load a scene.
    const std::vector<fw::CallBinding> calls = onTouch;
    for (const fw::CallBinding& call : calls) call.invoke();
}

/*
 * Holds switches asked for during a frame and runs them in apply, which then empties both lists.
 * Repeated requests for one target are not merged: they run in turn and the last stands.
 */
#include "editor/ToggleQueue.h"

#include "scene/SceneObject.h"

namespace fw {

void ToggleQueue::setActive(SceneObject& object, bool active) {
    objects_.push_back({Ref<SceneObject>(object), active});
}

void ToggleQueue::setEnabled(Behaviour& component, bool enabled) {
    components_.push_back({Ref<Behaviour>(component), enabled});
}

void ToggleQueue::apply() {
    for (const ObjectToggle& t : objects_) {
        if (SceneObject* o = t.object.get()) o->setActive(t.on);
    }
    for (const ComponentToggle& t : components_) {
        if (Behaviour* c = t.component.get()) c->setEnabled(t.on);
    }
    objects_.clear();
    components_.clear();
}

}  // namespace fw

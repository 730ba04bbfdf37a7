/*
 * Collects edits to list fields and replays them in the order queued, holding components by Ref so
 * that apply() can skip those gone.
 */
#include "editor/ListEditQueue.h"

#include "editor/FieldEditing.h"
#include "scene/Behaviour.h"

namespace fw {

void ListEditQueue::add(Behaviour& component, const FieldInfo& field) {
    edits_.push_back({Ref<Behaviour>(component), &field, true, 0});
}

void ListEditQueue::remove(Behaviour& component, const FieldInfo& field, std::size_t index) {
    edits_.push_back({Ref<Behaviour>(component), &field, false, index});
}

void ListEditQueue::apply() {
    for (const Edit& e : edits_) {
        Behaviour* component = e.component.get();
        if (!component) continue;
        if (e.adds) {
            addFieldItem(*component, *e.field);
        } else {
            // The index counts in the list as it is now: once item 0 is removed, a queued 1 takes
            // what was item 2.
            removeFieldItem(*component, *e.field, e.index);
        }
    }
    edits_.clear();
}

}  // namespace fw

#pragma once
// Items added to and removed from list fields in the inspector, carried out after the panels
// have drawn, through FieldEditing's addFieldItem / removeFieldItem: the list being shown is
// not changed under its own widgets, and a component destroyed before the edit is applied
// (by a hook the same frame's toggles ran) is skipped. The storage is kept between frames.

#include <cstddef>
#include <vector>

#include "scene/Ref.h"

namespace fw {

class Behaviour;
struct FieldInfo;

class ListEditQueue {
  public:
    // `field` is one of the component's type's own fields, which live as long as the type.
    void add(Behaviour& component, const FieldInfo& field);
    void remove(Behaviour& component, const FieldInfo& field, std::size_t index);
    // Carries out the queued edits in the order asked; targets gone meanwhile are skipped, and
    // a removal past the end of the list as it is now is refused (logged).
    void apply();
    bool empty() const { return edits_.empty(); }

  private:
    struct Edit {
        Ref<Behaviour> component;
        const FieldInfo* field;
        bool adds;
        std::size_t index;
    };
    std::vector<Edit> edits_;
};

}  // namespace fw

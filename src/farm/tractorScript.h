#pragma once
// Coupling implements to the tractor by swapping what is shown: every implement the tractor can
// carry stands free in the world and also sits, hidden, on the tractor. Driving the tractor's
// trigger volume into a free implement's trigger object (the implement's first child, tagged
// "Trolly", "Plow", "Sprayer", "Collector" or "Cutter") hides the free implement, shows its
// mounted copy and the detach button, and switches off the implements' trigger volumes so that
// nothing else couples. Any other trigger entry while mounted switches them off too. Detach puts the free
// implement down where the copy is, on the ground plane at its own height, and switches the
// trigger volumes on again 5 seconds later (TurnOn), so the tractor can drive away first.
//
// A task component under a mounted copy takes its first frame, and so its field's total, when
// the copy is first shown.

#include <vector>

#include "physics/BoxCollider.h"
#include "scene/Describe.h"

class tractorScript : public fw::Behaviour {
    FW_BEHAVIOUR(tractorScript)
  public:
    // The mounted copies: 0 trolley, 1 plough, 2 sprayer, 3 collector, 4 cutter.
    std::vector<fw::Ref<fw::SceneObject>> Machinary;
    // The free implements' trigger volumes, switched off and on as a whole.
    std::vector<fw::Ref<fw::Collider>> MachinaryTriggers;
    fw::Ref<fw::SceneObject> ToDeactiveObj;  // the mounted copy the last coupling showed
    fw::Ref<fw::SceneObject> Temp;           // the free implement the last coupling hid

    // Drops the mounted implement (the detach button). Nothing happens while none is mounted.
    void Detach();
    // Switches the dropped implement's trigger volume and all MachinaryTriggers on again.
    void TurnOn();
    void OffAllTriggers();
    void OnAllTriggers();

  protected:
    void onCreate() override;
    void onTriggerEntry(fw::SceneObject& other) override;

  private:
    void couple(fw::SceneObject& trigger, size_t copyIndex);
    bool mounted() const;
    void setAllTriggers(bool on);
    // The box trigger volume on the first child of the free implement, or nullptr (logged).
    fw::BoxCollider* implementTrigger(const char* doing) const;
};

#pragma once
// Scene wiring for a touch: when an object tagged `tag` enters this object's trigger, calls the
// `onTouch` bindings in order (once only, unless `once` is false). A level uses it to move on
// when the player reaches a place or picks something up: a walker taken on opens the next
// stage, a pickup driven through fires the boost and hides itself.
//
// Put it before a component on the same object that hides the object on the same touch: a
// hidden object hears no more of that touch.

#include <string>
#include <vector>

#include "scene/Describe.h"
#include "scene/FieldValue.h"

class TouchCalls : public fw::Behaviour {
    FW_BEHAVIOUR(TouchCalls)
  public:
    std::string tag = "Player";
    std::vector<fw::CallBinding> onTouch;
    bool once = true;

    bool touched() const { return touched_; }

  protected:
    void onTriggerEntry(fw::SceneObject& other) override;

  private:
    bool touched_ = false;
};

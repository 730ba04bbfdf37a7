#pragma once
// Calls methods by name once, at its first frame: scene wiring for what a scene starts by
// itself (a traffic car's start), as a button's bindings are for what a press starts.
//
//   {"type": "StartCalls", "fields": {"calls": [{"target": "Traffic/Car1", "method": "InitAICar"}]}}

#include <vector>

#include "scene/Describe.h"
#include "scene/FieldValue.h"

namespace fw {

class StartCalls : public Behaviour {
    FW_BEHAVIOUR(StartCalls)
  public:
    std::vector<CallBinding> calls;

  protected:
    void onFirstFrame() override;
};

}  // namespace fw

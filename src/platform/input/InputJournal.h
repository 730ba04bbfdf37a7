#pragma once

#include "input/InputEvent.h"

namespace fw {

// Told of every change made to an InputState while it is set on one (see
// InputState::setJournal): a recorder of the player's input.
class InputJournal {
  public:
    virtual ~InputJournal() = default;
    virtual void inputEvent(const InputEvent& event) = 0;
};

}  // namespace fw

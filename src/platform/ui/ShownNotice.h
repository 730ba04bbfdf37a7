#pragma once
// Says in the log (and so on the terminal) each time its object is shown: `prefix` and then
// `text`, or the object's name without one ("dialog: Pause"). Put on a dialog, it lets a
// player who started the game from a terminal follow what the screen asks of them.

#include <string>

#include "scene/Describe.h"

namespace fw {

class ShownNotice : public Behaviour {
    FW_BEHAVIOUR(ShownNotice)
  public:
    std::string prefix = "shown: ";
    std::string text;

  protected:
    void onEnable() override;
    void onFirstFrame() override;

  private:
    void say() const;
    // The first showing is told at the first frame, so that a dialog a scene opens with comes
    // after the line of the scene's load.
    bool started_ = false;
};

}  // namespace fw

#pragma once
// The plain menu's level buttons: each stores its level under "CurrentLevel" and opens that
// level's gameplay scene (odd levels in the city, even ones in the desert). The menu can be
// reached from a paused or completed level, so its first frame sets the time scale back to 1.

#include <string_view>

#include "scene/Describe.h"

class LevelButtons : public fw::Behaviour {
    FW_BEHAVIOUR(LevelButtons)
  public:
    static constexpr int kLevelCount = 9;

    // A level from 1 to kLevelCount; any other number is logged and changes nothing, so a
    // mis-wired button never stores a level the gameplay scenes do not hold.
    void PlayLevel(int level);

    // The gameplay scene of a level: "GamePlay_City" for odd levels, "GamePlay_Desert" for even.
    static std::string_view sceneFor(int level);

  protected:
    void onFirstFrame() override;
};

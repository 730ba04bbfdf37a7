#pragma once
// The level selection panel: nine level buttons, each under a lock overlay until the level is
// open. Levels 1 to "totalLocks" are open (10 or more, written once level 9 is complete, opens
// all nine). Choosing a level stores it under "CurrentLevel", shows the loading overlay and
// loads its farm: the city for odd levels, the desert for even ones.
//
// The component sits on an object that stays active while the panel is hidden, so that the
// vehicle screen's select button finds it to refresh the locks.

#include <string_view>
#include <vector>

#include "scene/Describe.h"

class LevelSelectionHandler : public fw::Behaviour {
    FW_BEHAVIOUR(LevelSelectionHandler)
  public:
    static constexpr int kLevelCount = 9;

    // Element i covers level i + 1; the level's button is the lock's parent.
    std::vector<fw::Ref<fw::SceneObject>> locks;
    fw::Ref<fw::SceneObject> Loading;

  private:
    int totalLocks = 1;  // the open-level count as last read

  public:
    fw::Ref<fw::SceneObject> UnlockAll;

    // Rebuilds the locks from the store: all locked first, then the open levels opened, so a
    // count that went down shows too.
    void LevelStatus();
    void UnlockAllLevels();
    // Level_No is the button's 0-based position. A number outside the nine levels is logged
    // and changes nothing, so a mis-wired button never stores a level no farm holds.
    void LevelButtonClicked(int Level_No);
    void BackButtonClicked();
    void MoreApps();

    // The farm of a level: "GamePlay_City" for odd levels, "GamePlay_Desert" for even ones.
    static std::string_view sceneFor(int level);

  protected:
    void onFirstFrame() override;

  private:
    void LoadAd();
    void setLocked(size_t index, bool locked);
};

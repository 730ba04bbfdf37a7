#pragma once
// What a player who started the game from a terminal sees there: one line at each scene load
// ("scene: MyMenu"), and one as a level starts (its clock starts) and as it ends, complete
// or failed. The dialogs say themselves when they show (ui/ShownNotice.h). Lines go to the
// log, and so to the terminal and the data folder's log file.
//
//   fw::PlayReport report;
//   world.addSystem(report);

#include <string>

#include "level/LevelStatus.h"
#include "scene/FrameSystem.h"
#include "scene/Ref.h"

namespace fw {

class PlayReport : public FrameSystem {
  public:
    void afterSceneLoad(World& world) override;
    void afterUpdate(World& world) override;

    // The lines written so far, for tests.
    int linesWritten() const { return lines_; }

  private:
    void line(const std::string& text);

    Ref<LevelStatus> level_;
    bool started_ = false;
    bool ended_ = false;
    int lines_ = 0;
};

}  // namespace fw

#pragma once
// The game's run-wide statics: its singletons' instances and the few flags held beside them.
// One program may hold several Worlds (a replay keeps runs of the recording aside to seek
// from); each runs with its own values, taken aside while another one runs:
//
//   GameStatics shown = GameStatics::current();
//   other.install();           // a fresh GameStatics is a new run's: no instance, no flag set
//   otherWorld.runFrame(dt);
//   other = GameStatics::current();
//   shown.install();

#include <memory>

namespace fw {

class GameStatics {
  public:
    static GameStatics current();
    void install() const;

  private:
    struct Values;
    std::shared_ptr<const Values> values_;  // null: a new run's
};

}  // namespace fw

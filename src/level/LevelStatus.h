#pragma once
// What a level tells those who watch it from outside (the autoplay bot, a guidance display):
// which level it is, how it stands, its clock and the coin balance. The level controller
// offers it; a watcher finds it with world.findComponent<LevelStatus>() and holds a
// fw::Ref<LevelStatus>, so it never needs to know the controller's class or its fields.

#include <string>

#include "scene/Describe.h"

class LevelStatus : public fw::Behaviour {
    FW_BEHAVIOUR(LevelStatus)
  public:
    enum class Stage {
        Playing,
        Completing,  // the work is done and paid; the complete dialog is on its way
        Complete,    // the complete dialog shows
        Failed,      // the fail dialog shows
    };

    virtual int level() const = 0;  // the level played, from 1
    virtual Stage stage() const = 0;
    virtual float clockSeconds() const = 0;     // level time left in seconds; 0 without a clock
    virtual std::string clockText() const = 0;  // the clock as shown, or ""
    virtual bool clockRunning() const = 0;      // counting down (from the objective's OK on)
    virtual int coins() const = 0;
};

#pragma once
// Auto-drive for the player: the HUD's AUTO button (and its key) hands the driving to the
// autoplay bot from wherever the player is in the level; the bot goes on from the state it
// finds (the step the level's guidance shows next, the machine where it stands), driving to
// where the route continues and following it from there. Any pedal or steering input of the
// player's own takes the controls back in the same frame, as does pressing AUTO again. While
// the bot drives, `onLook` (the button's lit face) is shown.

#include <memory>

#include "bot/AutoplayBot.h"
#include "scene/Describe.h"

class AutoDrive : public fw::Behaviour {
    FW_BEHAVIOUR(AutoDrive)
  public:
    fw::Ref<fw::SceneObject> onLook;

    void Toggle();
    bool driving() const { return bot_ != nullptr; }

  protected:
    void onFrame(const fw::FrameTime& t) override;
    void onDisable() override;

  private:
    void stop(const char* why);

    std::unique_ptr<bot::AutoplayBot> bot_;
};

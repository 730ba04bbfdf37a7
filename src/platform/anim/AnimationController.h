#pragma once
// Plays the clips on its own object as chosen by boolean parameters. Each AnimationClip on the
// object names a parameter and the value it needs ("PlowDown" true: the clip that lowers the
// plough; "PlowDown" false: the one that raises it). The first clip, in component order, whose
// condition holds is the one that plays; a clip without a parameter plays when no conditioned
// clip holds. A clip that stays chosen keeps playing (a finished one holds its last pose); one
// newly chosen starts from its beginning.
//
// Parameters are those the clips name plus the `parameters` field; all start false. Setting an
// unknown one is logged and ignored. Disabled, the controller stands still, its targets holding
// their pose; parameters set meanwhile take effect when it is enabled again. It steps in game
// time, so it stands still at time scale 0.

#include <string>
#include <string_view>
#include <vector>

#include "anim/ClipPlayback.h"

namespace fw {

class AnimationController : public Behaviour {
    FW_BEHAVIOUR(AnimationController)
  public:
    std::vector<std::string> parameters;  // further parameters no clip names

    void setBool(std::string_view parameter, bool value);
    bool getBool(std::string_view parameter) const;
    bool hasParameter(std::string_view parameter) const;
    // For calls by name from scene data: set the named parameter true or false.
    void setTrue(const std::string& parameter) { setBool(parameter, true); }
    void setFalse(const std::string& parameter) { setBool(parameter, false); }

    // The clip chosen now, or nullptr.
    AnimationClip* currentClip() const { return state_.playback.clip(); }

  protected:
    void onEnable() override { choose(); }
    void onFirstFrame() override { choose(); }
    void onFrame(const FrameTime& t) override { state_.playback.advance(t.dt); }

  private:
    struct Param {
        std::string name;
        bool value = false;
    };
    // Run-time state; a copy of the component starts afresh from its fields.
    struct State {
        bool built = false;
        std::vector<Param> params;
        ClipPlayback playback;
        State() = default;
        State(const State&) {}
        State& operator=(const State&) = delete;
    };

    std::vector<Param>& params() const;
    Param* findParam(std::string_view name) const;
    AnimationClip* pick() const;
    void choose();

    mutable State state_;
};

}  // namespace fw

#pragma once
// Shows the player the next thing to do, read from the level's route (level/AutoplayRoute.h),
// so that every level with a route is guided with no data of its own: a marker in the world
// (and, through the MapMarker on it, on the on-screen map) at the place of the next step, an
// arrow over the driven machine turned towards it, and the step's hint as a line of text.
//
// The next thing to do is the first step of the route not yet done, as the game's own state
// tells it:
//   press   done once its button has been shown (or pressed: a bot presses a button in the
//           frame after it shows) and is hidden again, or once the
//           wait right after it holds (a button that stays on screen, as the machine switch,
//           followed by a wait for its effect); while it is shown, its hint shows and the
//           marker stays at the place before it. A press shown again later (a task stopped)
//           is the next thing again.
//   couple  done while its implement is hidden (coupled); dropped again, it is next again.
//   drive   done once the machine has come within its radius (at least 4 m), or has reached a
//           later drive step of the same run, or the press after the run shows its button
//           (the machine stands where that button shows: the gate).
//   sweep   the nearest field object still shown, preferring those ahead of the machine.
//   waitActive, waitInactive  done once their object is shown (hidden): the game has moved on
//           (the grain unloaded); meanwhile their hint shows and the marker stays where the
//           machine waits.
//   hold, release and wait only time the bot's hands and are passed over.
// Beside the hint, `direction` shows where the place lies from the machine's heading, as one of
// eight arrows (up is straight ahead, down behind), readable whichever way the machine faces;
// when the place lies behind, the hint says `turnHint` instead and the arrow over the machine,
// which would point back at the camera, is hidden.
// A level without a route is guided to its finish (the level-complete trigger).
// When the machine's fuel falls below `lowFuel` of its tank, the pump is the next place until
// the tank is nearly full again.
// When the player holds the gas and the machine stands still for `blockedAfter` seconds (its
// nose against a fence or a post, where steering does nothing), the hint says `blockedHint`:
// the way out is to back away.

#include <string>
#include <vector>

#include "level/AutoplayRoute.h"
#include "map/OnScreenMap.h"
#include "scene/Describe.h"
#include "ui/TextLabel.h"

class RouteGuide : public fw::Behaviour {
    FW_BEHAVIOUR(RouteGuide)
  public:
    fw::Ref<fw::OnScreenMap> map;      // its player is the driven machine
    fw::Ref<fw::SceneObject> marker;   // moved to the next place (carries the map's marker)
    fw::Ref<fw::SceneObject> arrow;    // over the machine, its +z turned to the next place
    fw::Ref<fw::TextLabel> hint;       // the next step's hint
    fw::Ref<fw::TextLabel> direction;  // an arrow glyph: where the place lies from the heading
    fw::Ref<fw::SceneObject> fuelPump;
    std::string fuelHint = "Low fuel: drive into the fuel pump";
    std::string finishHint = "Drive through the finish gate";
    std::string turnHint = "Turn around";
    std::string blockedHint = "Blocked: hold R to back away";
    float lowFuel = 0.2f;       // a share of the tank
    float arrowHeight = 4.5f;   // metres over the machine
    float arrowHideNear = 6;    // metres: nearer than this the arrow is hidden
    float blockedAfter = 1.5f;  // seconds of gas held with the machine standing

    // The place the guidance points at now, and whether there is one.
    bool hasTarget() const { return hasTarget_; }
    fw::Vec3 target() const { return target_; }
    // The button the player is to press now, or nullptr.
    fw::SceneObject* buttonToPress() const { return pressNow_.get(); }
    // The route read, or nullptr.
    const AutoplayRoute* route() const { return route_.get(); }
    // The route step that is next (0-based), or the number of steps when all are done.
    size_t nextStep() const { return next_; }

  protected:
    void onFrame(const fw::FrameTime& t) override;

  private:
    bool findRoute();
    void goBack();
    void advance(bool haveMachine, fw::Vec3 at, fw::Vec3 ahead);
    void point(bool haveMachine, fw::Vec3 at, fw::Vec3 ahead);
    bool stepDone(size_t i, fw::Vec3 at, fw::Vec3 ahead);
    bool driveRunDone(size_t i, fw::Vec3 at);
    bool effectShows(size_t i) const;
    bool pressShown(size_t i) const;
    bool pressed(size_t i);
    std::string place(size_t i, fw::Vec3 at, fw::Vec3 ahead, fw::Vec3& out) const;
    bool finish(fw::Vec3& out) const;
    bool lowOnFuel(const fw::SceneObject& machine);
    void noteBlocked(const fw::SceneObject* machine, float dt);
    void show(const fw::SceneObject* machine);
    void showDirection(const fw::SceneObject* machine);
    float bearing(const fw::SceneObject& machine) const;

    fw::Ref<AutoplayRoute> route_;
    std::vector<fw::Ref<fw::SceneObject>> objects_;  // per step, what it names
    std::vector<bool> seen_;                         // per press step: its button was shown
    std::vector<uint32_t> presses_;  // per press step: its button's press count when last looked
    size_t next_ = 0;
    bool fuelRun_ = false;
    bool hasTarget_ = false;
    fw::Vec3 target_{0};
    fw::Ref<fw::SceneObject> pressNow_;
    std::string hintText_;
    float pushing_ = 0;  // seconds the gas has been held with the machine standing
    bool blocked_ = false;
};

/*
 * Gives level tests a scene to run and a record of the ads it asks for. LevelHarness registers the
 * types and both scenes; a test then stores its prefs, loads a scene by name and drives it through
 * triggers and component calls. An ad call made by a level script lands in the scene's
 * LoggingDatamanager, which appends an entry to the list behind adCalls(). That list and
 * GamePlayScriptNew::instance are shared by the whole process, so the constructor resets both, and
 * building a second harness also wipes what the first had logged.
 */
#pragma once
// A gameplay scene for level tests: the controller with nine levels, the HUD texts, the
// dialogs, the triggers, the pause handler, and a Datamanager that writes down every ad call
// with what the caller had done by then.

#include <string>
#include <vector>

#include "Harness.h"
#include "TypeList.h"
#include "level/GamePlayScriptNew.h"
#include "monetisation/Datamanager.h"

namespace fwtest {

// A snapshot taken inside the call, so a test can check the order of steps afterwards: loadPending
// false means that the ad was asked for before the load. note fills the fields by position, so
// their order here matters.
struct AdCall {
    std::string operation;
    bool loadPending;  // the caller had already asked for a scene load
    float timeScale;
};

// Being a static in an inline function, the list is one and the same for all source files that
// include this header. It outlives scenes, so entries stay readable after a load until someone
// clears them.
inline std::vector<AdCall>& adCalls() {
    static std::vector<AdCall> calls;
    return calls;
}

// Stands in the scene as the Datamanager. The overrides show no ad; they only write down their own
// name, which is the text the tests compare with.
class LoggingDatamanager : public Datamanager {
    FW_BEHAVIOUR(LoggingDatamanager)
  public:
    void ShowRequestOrCallbackInterstitial() override { note("ShowRequestOrCallbackInterstitial"); }
    void ShowCallbackOrRequestInterstitial() override { note("ShowCallbackOrRequestInterstitial"); }
    void ShowRequestOrVideoOrCachedInterstitial() override {
        note("ShowRequestOrVideoOrCachedInterstitial");
    }
    void ShowCallbackOrDefaultOrVideoOrRequestAd() override {
        note("ShowCallbackOrDefaultOrVideoOrRequestAd");
    }

  private:
    // Reads the world this component lives in, so the values are right even when a test has two
    // harnesses.
    void note(const char* op) {
        adCalls().push_back({op, world().loadPending(), world().timeScale()});
    }
};

// Adds no fields of its own and only takes over the description of the base.
inline void LoggingDatamanager::describe(fw::Describe<LoggingDatamanager>& d) {
    d.inherit<Datamanager>();
}
// Marked inline because several test files may include this header, and the definition would
// otherwise appear once in each.
inline FW_DEFINE_BEHAVIOUR(LoggingDatamanager)

    inline const char* kLevelScene = R"({"objects": [
  {"name": "Ads", "components": [{"type": "LoggingDatamanager"}]},
  {"name": "Level1"}, {"name": "Level2"}, {"name": "Level3"}, {"name": "Level4"}, {"name": "Level5"},
  {"name": "Level6"}, {"name": "Level7"}, {"name": "Level8"}, {"name": "Level9"},
  {"name": "Mission1"}, {"name": "Mission2"}, {"name": "Mission3"}, {"name": "Mission4"},
  {"name": "Mission5"}, {"name": "Mission6"}, {"name": "Mission7"}, {"name": "Mission8"},
  {"name": "Mission9"},
  {"name": "Player", "tag": "Player"},
  {"name": "CompleteTrigger", "components": [{"type": "GameCompleteScript"}]},
  {"name": "FailTrigger", "components": [{"type": "GameFailScript"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Coins", "components": [{"type": "UiRect"}, {"type": "TextLabel"}]},
    {"name": "TimeBar", "children": [
      {"name": "Time", "components": [{"type": "UiRect"}, {"type": "TextLabel"}]}]},
    {"name": "Objective", "children": [{"name": "Ok", "components": [{"type": "UiRect"}, {"type": "Button",
      "fields": {"onPress": [{"target": "Controller", "method": "OkButtonClicked"},
                             {"target": "Controller", "component": "LevelClock", "method": "StartClock"}]}}]}]},
    {"name": "Complete", "active": false}, {"name": "Fail", "active": false},
    {"name": "Fuel", "active": false}, {"name": "Pause", "active": false}]},
  {"name": "Pauser", "components": [{"type": "PauseDialogueHandler", "fields": {"PauseDialogue": {"object": "Canvas/Pause"}}}]},
  {"name": "Controller", "components": [
    {"type": "AudioSource", "fields": {"clip": "level_complete"}},
    {"type": "LevelClock"},
    {"type": "GamePlayScriptNew", "fields": {
      "Levels": [{"object": "Level1"}, {"object": "Level2"}, {"object": "Level3"},
                 {"object": "Level4"}, {"object": "Level5"}, {"object": "Level6"},
                 {"object": "Level7"}, {"object": "Level8"}, {"object": "Level9"}],
      "Missions": [{"object": "Mission1"}, {"object": "Mission2"}, {"object": "Mission3"},
                   {"object": "Mission4"}, {"object": "Mission5"}, {"object": "Mission6"},
                   {"object": "Mission7"}, {"object": "Mission8"}, {"object": "Mission9"}],
      "Timer": 62,
      "TimeText": {"object": "Canvas/TimeBar/Time"},
      "coinsText": {"object": "Canvas/Coins"},
      "TimeBar": {"object": "Canvas/TimeBar"},
      "GameCompleteDialogue": {"object": "Canvas/Complete"},
      "GameFailDialogue": {"object": "Canvas/Fail"},
      "ObjectiveDialogue": {"object": "Canvas/Objective"},
      "FuelDialogue": {"object": "Canvas/Fuel"},
      "completeSound": {"object": "Controller"}}}]}]})";

// A harness with the gameplay scene as "Gameplay" (build index 1) and an empty "MyMenu" (0).
class LevelHarness : public Harness {
  public:
    // The scene text names LoggingDatamanager, so that type must be registered before Gameplay is
    // loaded. The static instance is reset because it could still refer to a script from an
    // earlier harness's world.
    LevelHarness() {
        fw::registerAllTypes();
        fw::TypeRegistry::global().add<LoggingDatamanager>();
        GamePlayScriptNew::instance.reset();
        adCalls().clear();
        addScene("MyMenu", R"({"objects": [{"name": "Menu"}]})");
        addScene("Gameplay", kLevelScene);
        world.setBuildList({"MyMenu", "Gameplay"});
    }
    // Usable only once a scene with a GamePlayScriptNew has been loaded, since the constructor
    // leaves instance empty.
    GamePlayScriptNew& level() { return *GamePlayScriptNew::instance; }
    // The path must lead to an object with a TextLabel, such as Canvas/Coins or
    // Canvas/TimeBar/Time.
    std::string text(std::string_view path) {
        return find(path)->component<fw::TextLabel>()->getText();
    }
    bool active(std::string_view path) { return find(path)->switchedOn(); }
    // Hands the contact straight to the trigger, without moving the player or waiting for physics.
    // Two calls in a row are two entries with no exit between them. The loaded scene must contain
    // an object named Player.
    void enter(std::string_view trigger) {
        world.deliverContact(fw::World::Contact::TriggerEntry, *find(trigger), *find("Player"));
    }
};

}  // namespace fwtest

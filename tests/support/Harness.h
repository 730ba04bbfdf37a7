#pragma once
// The test harness every scene test uses: a World with input, run headless at a fixed step.
//
//   fwtest::Harness h;                 // assets from the game's folder
//   h.load("Gameplay");                // or h.loadText(R"({"objects": [...]})")
//   h.runSeconds(2);
//   h.press("Canvas/OkButton");
//   h.pedal("gas", true);
//   h.runFrames(30);

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

#include "HeadlessRunner.h"
#include "InputScript.h"
#include "input/InputBindings.h"
#include "input/InputState.h"
#include "nav/NavigationSystem.h"
#include "physics/PhysicsSystem.h"
#include "prefs/PreferenceStore.h"
#include "scene/StateHash.h"
#include "scene/World.h"
#include "vehicle/VehicleSystem.h"

namespace fwtest {

class Harness {
  public:
    explicit Harness(std::string assetRoot = FW_ASSET_DIR, float frameStep = 1.0f / 60)
        : step_(frameStep) {
        world.setAssetRoot(std::move(assetRoot));
        std::string error;
        bindings.loadActions(world.assetRoot() / "bindings.json", error);
        world.setSceneSource([this](std::string_view name) -> std::optional<std::string> {
            auto it = scenes_.find(std::string(name));
            if (it == scenes_.end()) return std::nullopt;
            return it->second;
        });
        world.setService(&input);
        world.setService(&prefs);
        world.addInputSource(frameInput_);
        frameInput_.input = &input;
    }

    // Loads a scene now; a refused scene fails the test with its errors.
    bool load(std::string_view name) {
        const bool ok = world.loadSceneNow(name);
        for (const std::string& e : world.lastLoadErrors()) ADD_FAILURE() << e;
        return ok;
    }
    // Scenes given as text, loadable by name as if they were files (loadScene too).
    void addScene(std::string name, std::string text) {
        scenes_[std::move(name)] = std::move(text);
    }
    bool loadText(std::string text, std::string name = "Test") {
        addScene(name, std::move(text));
        return load(name);
    }

    void runFrames(int frames) {
        for (int i = 0; i < frames; ++i) world.runFrame(step_);
    }
    void runSeconds(double seconds) { runFrames(static_cast<int>(seconds / step_ + 0.5)); }

    // Input takes effect in the next frame's input phase, as a player's would.
    bool press(std::string_view path) { return fw::InputScript::pressButton(world, path); }
    void key(std::string_view name, bool down) { frameInput_.queue(name, down, false); }
    void pedal(std::string_view name, bool held) { frameInput_.queue(name, held, true); }
    // A mouse button goes down (and up again) in the next frame.
    void click(fw::MouseButton button) { frameInput_.clicks.push_back(button); }

    fw::SceneObject* find(std::string_view path) const { return world.findPath(path); }
    uint64_t hash() const { return fw::stateHash(world); }

    fw::PreferenceStore prefs;  // in memory; declared first so it outlives the world
    fw::InputState input;
    fw::World world;
    // The engine services a level needs, owned by the World.
    fw::PhysicsSystem& physics = world.makeSystem<fw::PhysicsSystem>();
    fw::VehicleSystem& vehicles = world.makeSystem<fw::VehicleSystem>();
    fw::NavigationSystem& navigation = world.makeSystem<fw::NavigationSystem>();
    // The game's actions and their default keys, when the asset folder has them; no file.
    fw::InputBindings& bindings = world.makeSystem<fw::InputBindings>();

  private:
    // Applies queued key and pedal changes at the start of the next frame.
    struct FrameInput : fw::FrameSystem {
        struct Change {
            std::string name;
            bool on;
            bool pedal;
        };
        void queue(std::string_view name, bool on, bool pedal) {
            changes.push_back({std::string(name), on, pedal});
        }
        void readInput(fw::World&) override {
            input->beginFrame();
            for (const Change& c : changes) {
                if (c.pedal)
                    c.on ? input->holdPedal(c.name) : input->releasePedal(c.name);
                else
                    c.on ? input->keyDown(c.name) : input->keyUp(c.name);
            }
            changes.clear();
            for (fw::MouseButton b : clicks) {
                input->mouseButtonDown(b);
                input->mouseButtonUp(b);
            }
            clicks.clear();
        }
        fw::InputState* input = nullptr;
        std::vector<Change> changes;
        std::vector<fw::MouseButton> clicks;
    };

    float step_;
    FrameInput frameInput_;
    std::map<std::string, std::string> scenes_;
};

}  // namespace fwtest

#pragma once
// A window test on level 1 as shipped. makeLevelWorld gives the world the game's types and the
// engine systems a level needs (physics, vehicles, navigation) and leaves no level controller
// of an earlier test; the fixture then adds what its test needs (the ad networks' settings, the
// key bindings), and openLevelOne lends the world the fixture's store, with level 1 chosen, and
// opens the level's scene in a window of the given size.
//
//   void start() override {
//       makeLevelWorld();
//       fw::setUpBindings(*world_, FW_ASSET_DIR);
//       ASSERT_NO_FATAL_FAILURE(openLevelOne(960, 540));
//   }

#include "TypeList.h"
#include "level/GamePlayScriptNew.h"
#include "nav/NavigationSystem.h"
#include "physics/PhysicsSystem.h"
#include "prefs/PreferenceStore.h"
#include "support/WindowTest.h"
#include "vehicle/VehicleSystem.h"

namespace fwtest {

class LevelOneWindowTest : public WindowTest {
  protected:
    using WindowTest::WindowTest;

    void makeLevelWorld() {
        fw::registerAllTypes();
        GamePlayScriptNew::instance.reset();
        world_->setAssetRoot(FW_ASSET_DIR);
        world_->makeSystem<fw::PhysicsSystem>();
        world_->makeSystem<fw::VehicleSystem>();
        world_->makeSystem<fw::NavigationSystem>();
    }
    void openLevelOne(int width, int height) {
        world_->setService(&prefs_);
        prefs_.setInt("CurrentLevel", 1);
        fw::WindowRunner::Settings settings;
        settings.window.width = width;
        settings.window.height = height;
        ASSERT_NO_FATAL_FAILURE(openWindow(settings));
        ASSERT_TRUE(world_->loadSceneNow("GamePlay_City"));
    }

    fw::PreferenceStore prefs_;  // in memory
};

}  // namespace fwtest

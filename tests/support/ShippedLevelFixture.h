#pragma once
// A test on a level as shipped: the game's types registered, no level controller left from an
// earlier test, the level stored as the player's current one and its scene loaded and run two
// frames, so that its objects have started. Level 1 unless the test starts another. A fixture
// that finds more in the level calls this SetUp first:
//
//   class Guidance : public fwtest::ShippedLevelFixture {
//     protected:
//       void SetUp() override {
//           ASSERT_NO_FATAL_FAILURE(ShippedLevelFixture::SetUp());
//           guide = h->world.findComponent<RouteGuide>();
//       }
//   };

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "Harness.h"
#include "TypeList.h"
#include "level/GamePlayScriptNew.h"

namespace fwtest {

class ShippedLevelFixture : public ::testing::Test {
  protected:
    void SetUp() override { startLevel(1, "GamePlay_City"); }

    // Starts the level on its scene afresh, in a harness of its own.
    void startLevel(int level, std::string_view scene) {
        fw::registerAllTypes();
        GamePlayScriptNew::instance.reset();
        h = std::make_unique<Harness>();
        h->prefs.setInt("CurrentLevel", level);
        ASSERT_TRUE(h->load(scene));
        h->runFrames(2);
    }

    std::unique_ptr<Harness> h;
};

}  // namespace fwtest

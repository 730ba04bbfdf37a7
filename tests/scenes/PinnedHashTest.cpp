// Level 1 as shipped, played by the bot from a fresh store, ends in one exact state. The hash
// below is that state; two runs agreeing with each other would miss a change that makes every
// run differ alike.
//
// When a change is meant to alter how level 1 plays (its scene data, the physics, the bot's
// driving, a rule of the level), the test prints the new hash: put it here in a commit of its
// own that says why the state changed.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>

#include "Autoplay.h"
#include "Harness.h"
#include "TypeList.h"
#include "level/GamePlayScriptNew.h"
#include "log/Log.h"

namespace {

constexpr uint64_t kLevel1FinalState = 0x6793276616580002;

TEST(PinnedHash, Level1PlayedByTheBotEndsInTheKnownState) {
    fw::registerAllTypes();
    fw::setLogToStderr(false);
    GamePlayScriptNew::instance.reset();
    fwtest::Harness h;
    h.prefs.setInt("CurrentLevel", 1);
    const int status = fw::runAutoplay(fw::AutoplayRun{}, h.world);
    fw::setLogToStderr(true);
    ASSERT_EQ(status, 0);
    char hex[32];
    std::snprintf(hex, sizeof hex, "0x%016" PRIx64, h.hash());
    EXPECT_EQ(h.hash(), kLevel1FinalState) << "final state hash " << hex;
}

}  // namespace

/*
 * Schedules the level controller's countdown by name, either at the first frame or when a button
 * asks for it.
 */
#include "level/LevelClock.h"

#include "level/GamePlayScriptNew.h"
#include "log/Log.h"

FW_DEFINE_BEHAVIOUR(LevelClock)
void LevelClock::describe(fw::Describe<LevelClock>& d) {
    d.field("startAtFirstFrame", &LevelClock::startAtFirstFrame)
        .method("StartClock", &LevelClock::StartClock);
}

void LevelClock::onFirstFrame() {
    if (startAtFirstFrame) StartClock();
}

void LevelClock::StartClock() {
    GamePlayScriptNew* level = GamePlayScriptNew::instance.get();
    if (!level) {
        fw::log("LevelClock: no level controller in play; the clock does not start");
        return;
    }
    // Without the pending check, a second start could make the clock lose two seconds every
    // second.
    if (!level->isCallPending("Countdown")) level->callRepeating("Countdown", 1, 1);
}

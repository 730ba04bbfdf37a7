/*
 * Turns a level number into a stored choice and a scene load, after checking its range.
 */
#include "menus/LevelButtons.h"

#include "core/Services.h"
#include "log/Log.h"
#include "scene/World.h"

FW_DEFINE_BEHAVIOUR(LevelButtons)
void LevelButtons::describe(fw::Describe<LevelButtons>& d) {
    d.method("PlayLevel", &LevelButtons::PlayLevel);
}

void LevelButtons::onFirstFrame() {
    world().setTimeScale(1);
}

std::string_view LevelButtons::sceneFor(int level) {
    // Relies on a positive level: -1 % 2 is -1 in C++, which would pick the desert.
    return level % 2 == 1 ? "GamePlay_City" : "GamePlay_Desert";
}

void LevelButtons::PlayLevel(int level) {
    if (level < 1 || level > kLevelCount) {
        fw::log("LevelButtons: no level ", level, " (1 to ", kLevelCount, "); the menu stays");
        return;
    }
    writePref(*this, PrefKeys::CurrentLevel, level);
    world().loadScene(sceneFor(level));
}

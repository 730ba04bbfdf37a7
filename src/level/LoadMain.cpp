/*
 * Waits five seconds in a routine, then loads the menu scene.
 */
#include "level/LoadMain.h"

#include "scene/World.h"

FW_DEFINE_BEHAVIOUR(LoadMain)
void LoadMain::describe(fw::Describe<LoadMain>& d) {
    d.method("Load", &LoadMain::Load);
}

fw::Routine LoadMain::Load() {
    co_await fw::waitSeconds(5);
    world().loadScene("MyMenu");
}

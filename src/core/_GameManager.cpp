/*
 * Puts the game back to normal speed on creation, takes over the shared instance, and offers a
 * delayed switch-on.
 */
#include "core/_GameManager.h"

#include "scene/Singleton.h"
#include "scene/World.h"

fw::Ref<_GameManager> _GameManager::Instance;

FW_DEFINE_BEHAVIOUR(_GameManager)
void _GameManager::describe(fw::Describe<_GameManager>& d) {
    d.field("currentGameState", &_GameManager::currentGameState);
}

void _GameManager::onCreate() {
    world().setTimeScale(1);
    fw::claimInstance(Instance, *this, fw::SingletonRule::LastCreated);
}

fw::Routine _GameManager::Timer_To_Activate_Object(float time, fw::Ref<fw::SceneObject> go) {
    co_await fw::waitSeconds(time);
    // The object may be destroyed during the wait, so the reference is tested after it.
    if (go) go->setActive(true);
}

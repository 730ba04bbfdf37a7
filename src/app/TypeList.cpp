// The one list of every behaviour type that scene files can create.
#include "TypeList.h"

#include "core/ControllersManager.h"
#include "core/_DataManager.h"
#include "core/_GameManager.h"
#include "core/_GameplayManager.h"
#include "core/enableDisableScript.h"
#include "nav/NavObstacle.h"
#include "nav/NavSurface.h"
#include "nav/NavigationAgent.h"
#include "scene/TypeInfo.h"

namespace fw {

void registerAllTypes() {
    [[maybe_unused]] TypeRegistry& types = TypeRegistry::global();
    // Navigation.
    types.add<NavSurface>();
    types.add<NavObstacle>();
    types.add<NavigationAgent>();
    // Saved progress and game state.
    types.add<_DataManager>();
    types.add<_GameManager>();
    types.add<_GameplayManager>();
    types.add<ControllersManager>();
    types.add<enableDisableScript>();
}

}  // namespace fw

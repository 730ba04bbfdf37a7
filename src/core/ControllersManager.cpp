/*
 * Defines the shared Instance slot and registers a behaviour that describes nothing.
 */
#include "core/ControllersManager.h"

fw::Ref<ControllersManager> ControllersManager::Instance;

FW_DEFINE_BEHAVIOUR(ControllersManager)
void ControllersManager::describe(fw::Describe<ControllersManager>&) {}

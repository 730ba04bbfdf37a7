/*
 * Registers the abstract status interface, which adds no fields or methods.
 */
#include "level/LevelStatus.h"

FW_DEFINE_BEHAVIOUR(LevelStatus)
void LevelStatus::describe(fw::Describe<LevelStatus>&) {}

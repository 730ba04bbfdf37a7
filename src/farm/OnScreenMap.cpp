/*
 * Registers the map's `player` reference by name in its description.
 */
#include "farm/OnScreenMap.h"

FW_DEFINE_BEHAVIOUR(OnScreenMap)
void OnScreenMap::describe(fw::Describe<OnScreenMap>& d) {
    d.field("player", &OnScreenMap::player);
}

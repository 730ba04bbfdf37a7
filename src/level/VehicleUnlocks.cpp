/*
 * Turns a completed level into at most one unlock, stored as a preference of 1. The flags struct
 * is copied but holds references, so setting a flag reaches the caller's own variable.
 */
#include "level/VehicleUnlocks.h"

#include "core/Services.h"

void unlockVehicleFor(const fw::Behaviour& caller, int level, VehicleUnlockFlags flags) {
    if (!flags.bus2 && level == 3) {
        flags.bus2 = true;
        writePref(caller, PrefKeys::Bus2UnLocked, 1);
    } else if (!flags.bus3 && level == 5) {
        flags.bus3 = true;
        writePref(caller, PrefKeys::Bus3UnLocked, 1);
    } else if (!flags.bus4 && level == 7) {
        flags.bus4 = true;
        writePref(caller, PrefKeys::Bus4UnLocked, 1);
    }
}

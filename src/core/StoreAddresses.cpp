/*
 * Looks up the address through the member pointer before the device, so a World without addresses
 * and an empty address end in the same log line, and a missing device is reported only for an
 * address that exists.
 */
#include "core/StoreAddresses.h"

#include "input/InputState.h"
#include "log/Log.h"
#include "scene/World.h"

void openStoreAddress(const fw::Behaviour& caller, std::string StoreAddresses::*which) {
    const StoreAddresses* addresses = caller.world().service<StoreAddresses>();
    const std::string address = addresses ? addresses->*which : std::string();
    if (address.empty()) {
        fw::log("no address is set for this button; nothing opens");
        return;
    }
    fw::InputState* device = caller.world().service<fw::InputState>();
    if (!device) {
        fw::log("no device to open ", address, " on");
        return;
    }
    device->openAddress(address);
}

#pragma once
// The web addresses the menus open: the game's store page, the publisher's two developer pages
// and the privacy policy. They are settings (assets/settings.json, "addresses"), handed to the
// World as a service; a World without them (tests, tools) opens nothing and logs the request.

#include <string>

#include "scene/Behaviour.h"

struct StoreAddresses {
    std::string gamePage;            // rate us
    std::string developerPage;       // the main menu's more apps
    std::string otherDeveloperPage;  // the level selection's more apps
    std::string privacyPolicy;       // the consent popup's privacy button
};

// Opens one of the addresses through the device's address opener, which opens https: addresses
// only. An address that is not set is logged and nothing opens.
void openStoreAddress(const fw::Behaviour& caller, std::string StoreAddresses::*which);

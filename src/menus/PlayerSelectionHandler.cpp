/*
 * Steps through the vehicles and decides for the one on show whether it can be selected or shows
 * its price. The first frame copies the unlock values from the preference store into members; the
 * arrow handlers then go through showVehicle, which judges by those copies and sets the lock, the
 * price text and vehicleNumber. Each frame derives the arrows and the select button from
 * vehicleNumber and the lock object, so the handlers leave those alone. Selecting a vehicle and
 * adding cash write straight to the store.
 */
#include "menus/PlayerSelectionHandler.h"

#include "core/Services.h"
#include "core/StoredNumber.h"
#include "format/NumberFormat.h"
#include "log/Log.h"
#include "menus/LevelSelectionHandler.h"
#include "menus/MenuAds.h"
#include "scene/World.h"

FW_DEFINE_BEHAVIOUR(PlayerSelectionHandler)
void PlayerSelectionHandler::describe(fw::Describe<PlayerSelectionHandler>& d) {
    d.field("vehicles", &PlayerSelectionHandler::vehicles)
        .field("Lock", &PlayerSelectionHandler::Lock)
        .field("Select", &PlayerSelectionHandler::Select)
        .field("rightButton", &PlayerSelectionHandler::rightButton)
        .field("leftButton", &PlayerSelectionHandler::leftButton)
        .field("Bus2Price", &PlayerSelectionHandler::Bus2Price)
        .field("Bus3Price", &PlayerSelectionHandler::Bus3Price)
        .field("Bus4Price", &PlayerSelectionHandler::Bus4Price)
        .field("buspriceText", &PlayerSelectionHandler::buspriceText)
        .field("userCash", &PlayerSelectionHandler::userCash)
        .method("LeftButtonClicked", &PlayerSelectionHandler::LeftButtonClicked)
        .method("RightButtonClicked", &PlayerSelectionHandler::RightButtonClicked)
        .method("SelectButtonClicked", &PlayerSelectionHandler::SelectButtonClicked)
        .method("VideoButtonClicked", &PlayerSelectionHandler::VideoButtonClicked)
        .method("addCash", &PlayerSelectionHandler::addCash)
        .method("UnlockButtonClicked", &PlayerSelectionHandler::UnlockButtonClicked)
        .method("BackButtonClicked", &PlayerSelectionHandler::BackButtonClicked);
}

namespace {

// An empty reference is skipped, so callers can pass scene fields that were left unwired.
void setActive(const fw::Ref<fw::SceneObject>& o, bool active) {
    if (o) o->setActive(active);
}

}  // namespace

void PlayerSelectionHandler::setText(fw::Ref<fw::TextLabel>& label, std::string text) {
    if (label) label->setText(std::move(text));
}

// Relies on format, which onFirstFrame sets before its own first call. When formatNumber yields
// nothing, the plain digits are used: 2500 then reads "2500".
std::string PlayerSelectionHandler::grouped(int value) const {
    return fw::formatNumber(value, format, culture(*this)).value_or(std::to_string(value));
}

void PlayerSelectionHandler::onFirstFrame() {
    setText(buspriceText, "");
    world().setTimeScale(1);
    format = "#,###,###";
    currentCash = readPref(*this, PrefKeys::UserCash);
    // Zero is written directly because the pattern has only # places and no 0.
    setText(userCash, currentCash != 0 ? grouped(currentCash) : "0");
    if (vehicles.size() < kVehicleCount)
        fw::log("PlayerSelectionHandler: ", vehicles.size(), " vehicles wired, ", kVehicleCount,
                " expected; the missing ones are skipped");
    vehicleNumber = 1;
    // Hiding all before showing the first makes the result independent of which vehicles the scene
    // left active.
    for (const auto& v : vehicles) setActive(v, false);
    if (!vehicles.empty()) setActive(vehicles[0], true);
    bus2Lock = readPref(*this, PrefKeys::Bus2UnLocked);
    bus3Lock = readPref(*this, PrefKeys::Bus3UnLocked);
    bus4Lock = readPref(*this, PrefKeys::Bus4UnLocked);
}

void PlayerSelectionHandler::onFrame(const fw::FrameTime&) {
    if (vehicleNumber == 1) {
        setActive(rightButton, false);
        setActive(Lock, false);
    } else {
        setActive(rightButton, true);
    }
    setActive(leftButton, vehicleNumber != kVehicleCount);
    // Read after the lock was hidden for vehicle 1 above, so Select returns in the same frame.
    // With no Lock wired, Select stays on.
    setActive(Select, !(Lock && Lock->activeInScene()));
}

// Only the value 1 counts as open. Vehicle 1 has no stored value and falls to the default.
bool PlayerSelectionHandler::unlocked(int k) const {
    switch (k) {
        case 2:
            return bus2Lock == 1;
        case 3:
            return bus3Lock == 1;
        case 4:
            return bus4Lock == 1;
        default:
            return true;
    }
}

// Anything but 2 or 3 gets Bus4Price; showVehicle asks only for locked vehicles, which are 2 to 4.
int PlayerSelectionHandler::price(int k) const {
    return k == 2 ? Bus2Price : k == 3 ? Bus3Price : Bus4Price;
}

void PlayerSelectionHandler::showVehicle(int k) {
    for (const auto& v : vehicles) setActive(v, false);
    // k counts from 1, so it must be at least 1. With three vehicles wired, k = 4 shows no model,
    // yet its lock, price and number are still set.
    if (static_cast<size_t>(k) <= vehicles.size()) setActive(vehicles[k - 1], true);
    if (unlocked(k)) {
        setActive(Lock, false);
        setText(buspriceText, "");
    } else {
        setActive(Lock, true);
        setText(buspriceText, grouped(price(k)) + " Coins");
    }
    vehicleNumber = k;
}

void PlayerSelectionHandler::LeftButtonClicked() {
    // Stops at the last vehicle instead of wrapping round.
    if (vehicleNumber < kVehicleCount) showVehicle(vehicleNumber + 1);
}

void PlayerSelectionHandler::RightButtonClicked() {
    if (vehicleNumber > 1) showVehicle(vehicleNumber - 1);
}

void PlayerSelectionHandler::SelectButtonClicked() {
    writePref(*this, PrefKeys::SelectedPlayer, vehicleNumber);
    SelectedVehicle = readPref(*this, PrefKeys::SelectedPlayer.name, 0);
    if (auto* levels = world().findComponent<LevelSelectionHandler>())
        levels->LevelStatus();
    else
        fw::log("PlayerSelectionHandler: no level selection in this scene to refresh");
}

void PlayerSelectionHandler::VideoButtonClicked() {
    showRewardBasedVideo(*this);
}

void PlayerSelectionHandler::addCash() {
    const int before = readPref(*this, PrefKeys::UserCash.name, currentCash);
    writePref(*this, PrefKeys::UserCash, stored::add(before, 500));
    // Reads the store again so that the label shows what was kept; currentCash stays at its
    // first-frame value.
    setText(userCash, grouped(readPref(*this, PrefKeys::UserCash)));
}

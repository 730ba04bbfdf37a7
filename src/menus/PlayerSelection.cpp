/*
 * Runs the vehicle showroom: stepping through the vehicles, buying them and showing their price
 * and stats. currentMaterial is the index on show, and it ties together the vehicle list, the
 * owned flags, the prices and the stat bars. A step slides the old vehicle out and the new one in,
 * then refreshes the buttons, the stored choice and the bars. A purchase changes the owned flags
 * first, stores them, and refreshes the same display. Coins and the current vehicle go through the
 * data manager when there is one, else straight to the store.
 */
#include "menus/PlayerSelection.h"

#include <algorithm>

#include "audio/AudioSource.h"
#include "core/Services.h"
#include "core/StoredNumber.h"
#include "core/_DataManager.h"
#include "format/NumberFormat.h"
#include "log/Log.h"
#include "scene/World.h"
#include "tween/TweenSystem.h"

FW_DEFINE_BEHAVIOUR(PlayerSelection)
void PlayerSelection::describe(fw::Describe<PlayerSelection>& d) {
    d.field("_Player", &PlayerSelection::_Player)
        .field("cam", &PlayerSelection::cam)
        .field("PlayButton", &PlayerSelection::PlayButton)
        .field("UnicornPrice", &PlayerSelection::UnicornPrice)
        .field("PriceText", &PlayerSelection::PriceText)
        .field("isBuy", &PlayerSelection::isBuy)
        .field("OutLeft", &PlayerSelection::OutLeft)
        .field("Inner", &PlayerSelection::Inner)
        .field("OutRight", &PlayerSelection::OutRight)
        .field("Bar1", &PlayerSelection::Bar1)
        .field("Bar2", &PlayerSelection::Bar2)
        .field("Bar3", &PlayerSelection::Bar3)
        .field("Bar4", &PlayerSelection::Bar4)
        .field("BuyPanel", &PlayerSelection::BuyPanel)
        .field("UnsufficientBalance", &PlayerSelection::UnsufficientBalance)
        .field("Zoom", &PlayerSelection::Zoom)
        .field("CoinsTxt", &PlayerSelection::CoinsTxt)
        .method("Next", &PlayerSelection::Next)
        .method("Previous", &PlayerSelection::Previous)
        .method("SetValue", &PlayerSelection::SetValue)
        .method("BuyPlayer", &PlayerSelection::BuyPlayer)
        .method("PurchaseCar", &PlayerSelection::PurchaseCar)
        .method("PurchaseAllCars", &PlayerSelection::PurchaseAllCars)
        .method("SpecsPannelShow", &PlayerSelection::SpecsPannelShow)
        .method("NotEnoughBalance", &PlayerSelection::NotEnoughBalance);
}

namespace {

// The stat bars' fill amounts by the index on show.
constexpr float kBars[4][4] = {{0.66f, 0.77f, 0.55f, 0.88f},
                               {0.77f, 0.88f, 0.66f, 0.77f},
                               {0.77f, 0.77f, 0.77f, 0.77f},
                               {0.77f, 0.88f, 0.77f, 0.77f}};

// Takes a plain pointer so that it serves both scene references and the object a button sits on.
void setActive(fw::SceneObject* o, bool active) {
    if (o) o->setActive(active);
}

void setText(const fw::Ref<fw::TextLabel>& label, std::string text) {
    if (label) label->setText(std::move(text));
}

}  // namespace

// A price in coins, grouped as the culture groups digits: "2,500 Coins". Not the culture's
// currency format: its symbol ("$", "€") is the mark of the cash balance on the menu, and of
// real money in a store, while these prices are paid in coins.
std::string PlayerSelection::priceText(int price) const {
    const std::string digits = price == 0 ? "0" : fw::formatGrouped(price, culture(*this));
    return digits + std::string(kCoinsSuffix);
}

// Short lists are completed here, once, so that every index of a vehicle is an index of the
// flags and the prices.
void PlayerSelection::onCreate() {
    const size_t n = _Player.size();
    if (isBuy.size() < n) {
        fw::log("PlayerSelection: isBuy holds ", isBuy.size(), " flags for ", n,
                " vehicles; the others are not owned");
        // The added flags are false, so a vehicle the scene forgot counts as not owned. A longer
        // list is left alone.
        isBuy.resize(n, false);
    }
    // The price list itself is not lengthened, so code that reads a price must first test the
    // index against its size.
    if (UnicornPrice.size() < n)
        fw::log("PlayerSelection: UnicornPrice holds ", UnicornPrice.size(), " prices for ", n,
                " vehicles; the others are not for sale");
}

void PlayerSelection::onFirstFrame() {
    currentMaterial = 0;
    // The showroom opens on vehicle 0 and records that at once, replacing the choice stored
    // before.
    storeCurrentCar();
    if (const _DataManager* data = _DataManager::Instance.get()) {
        std::vector<bool> stored = data->currentPlayer();
        // An empty list means nothing was stored, and the scene's own flags stand.
        if (!stored.empty()) {
            if (stored.size() < isBuy.size()) {
                fw::log("PlayerSelection: the stored owned flags cover ", stored.size(),
                        " vehicles; the others keep the scene's flags");
                // Fills the gap from the scene: with two stored flags and four vehicles, 0 and 1
                // come from the store, 2 and 3 from isBuy. This must happen before isBuy is
                // replaced below, and it keeps a flag for each vehicle.
                stored.insert(stored.end(), isBuy.begin() + static_cast<long>(stored.size()),
                              isBuy.end());
            }
            isBuy = std::move(stored);
        }
    }
    // The code below indexes vehicle 0, so an empty list has to stop here.
    if (vehicleCount() == 0) {
        fw::log("PlayerSelection: no vehicles in _Player");
        return;
    }
    if (isBuy[currentMaterial]) {
        setText(PriceText, std::string(kOwnedText));
        setActive(BuyPanel.get(), false);
    }
    move(currentMaterial, Inner);
    if (cam && _Player[currentMaterial]) {
        // The clamp keeps the blend between the camera's place and the vehicle's, even after a
        // very long frame. With a frame of 0.02 s, f is 0.005, half a percent of the way.
        const float f = std::clamp(world().time().dt * 0.25f, 0.0f, 1.0f);
        cam->setPosition(glm::mix(cam->position(), _Player[currentMaterial]->position(), f));
    }
    SpecsPannelShow();
}

void PlayerSelection::onFrame(const fw::FrameTime&) {
    const int balance = coins();
    // The balance is read each frame but the label is rewritten only on a change, so coins gained
    // or spent elsewhere appear without anyone telling the showroom.
    if (balance == shownCoins_) return;
    shownCoins_ = balance;
    setText(CoinsTxt, std::to_string(balance));
}

void PlayerSelection::move(int index, const fw::Ref<fw::SceneObject>& slot) {
    // The index isn't checked here; callers must pass one that lies within _Player. An empty entry
    // in the list is allowed and logged.
    fw::SceneObject* vehicle = _Player[index].get();
    if (!vehicle || !slot) {
        fw::log("PlayerSelection: vehicle ", index, " or its slot is missing; it stays");
        return;
    }
    fw::moveTo(*vehicle, slot->position(), kMoveSeconds, {.easing = fw::Easing::QuadraticOut});
}

void PlayerSelection::step(int to, const fw::Ref<fw::SceneObject>& leaveTo) {
    // The outgoing vehicle is moved while currentMaterial still names it; changing the index first
    // would send the new one away instead.
    move(currentMaterial, leaveTo);
    currentMaterial = to;
    if (auto* source = object().component<fw::AudioSource>())
        source->playOnce(Zoom);
    else
        fw::log("PlayerSelection: no AudioSource on ", object().name(), " for the step sound");
    move(currentMaterial, Inner);
    CharacterToBuy(currentMaterial);
    storeCurrentCar();
    SpecsPannelShow();
}

void PlayerSelection::Next() {
    // The list doesn't wrap round: with four vehicles, Next does nothing at index 3, as Previous
    // does nothing at 0.
    if (currentMaterial >= vehicleCount() - 1) return;
    step(currentMaterial + 1, OutLeft);
}

void PlayerSelection::Previous() {
    if (currentMaterial <= 0) return;
    step(currentMaterial - 1, OutRight);
}

void PlayerSelection::SetValue(int CarVal) {
    if (CarVal < 0 || CarVal >= vehicleCount()) {
        fw::log("PlayerSelection: no vehicle ", CarVal, " to show (0 to ", vehicleCount() - 1, ")");
        return;
    }
    // Places all the vehicles afresh, since a jump may pass over several. Those after the chosen
    // one also wait on the left, and a later step slides them in from there.
    for (int i = 0; i < vehicleCount(); ++i) move(i, i == CarVal ? Inner : OutLeft);
    // Must be set before CharacterToBuy, which takes the owned flag from its argument but the
    // price from currentMaterial.
    currentMaterial = CarVal;
    CharacterToBuy(CarVal);
    storeCurrentCar();
}

void PlayerSelection::CharacterToBuy(int index) {
    if (index < 0 || index >= vehicleCount()) return;
    const bool owned = isBuy[index];
    // Play and buy are opposites: an owned vehicle can be played, any other shows the buy panel.
    if (PlayButton) setActive(&PlayButton->object(), owned);
    setActive(BuyPanel.get(), !owned);
    if (owned) {
        setText(PriceText, std::string(kOwnedText));
    } else if (currentMaterial < static_cast<int>(UnicornPrice.size())) {
        setText(PriceText, priceText(UnicornPrice[currentMaterial]));
    } else {
        // Without a price the text is emptied, so the previous vehicle's price doesn't linger.
        setText(PriceText, "");
    }
}

void PlayerSelection::BuyPlayer() {
    // An owned vehicle ends the call here, so a second press can't charge for it again.
    if (currentMaterial < 0 || currentMaterial >= vehicleCount() || isBuy[currentMaterial]) return;
    if (currentMaterial >= static_cast<int>(UnicornPrice.size())) {
        fw::log("PlayerSelection: vehicle ", currentMaterial, " has no price; it is not for sale");
        return;
    }
    const int price = UnicornPrice[currentMaterial];
    // A balance equal to the price is enough: 2500 coins buy a vehicle that costs 2500.
    if (coins() < price) {
        if (UnsufficientBalance) UnsufficientBalance->object().setActive(true);
        // The call is given by name, the same one describe registers for the method that hides the
        // message.
        callLater("NotEnoughBalance", kMessageSeconds);
        return;
    }
    // The flag is set first because storeOwned writes the whole list as it stands, and
    // CharacterToBuy below reads it too.
    isBuy[currentMaterial] = true;
    storeOwned();
    // The price is widened before the minus sign is applied, so negating it can't overflow an int.
    // From 3000 coins, a price of 2500 leaves 500.
    setCoins(stored::add(coins(), -static_cast<int64_t>(price)));
    fw::log("showroom: vehicle ", currentMaterial, " bought for ", price, " coins");
    CharacterToBuy(currentMaterial);
}

void PlayerSelection::PurchaseCar() {
    if (currentMaterial < 0 || currentMaterial >= vehicleCount()) return;
    // Grants the vehicle on show without looking at the balance or the price; no coins are taken
    // here.
    isBuy[currentMaterial] = true;
    CharacterToBuy(currentMaterial);
    storeOwned();
}

void PlayerSelection::PurchaseAllCars() {
    for (int i = 0; i < vehicleCount(); ++i) {
        isBuy[i] = true;
        // Here the index can differ from currentMaterial, which does no harm because the flag was
        // just set and the price branch isn't reached. The loop ends with play on and the buy
        // panel hidden.
        CharacterToBuy(i);
    }
    // One write after the loop stores the finished list.
    storeOwned();
}

void PlayerSelection::SpecsPannelShow() {
    // The table has four rows, so from the fifth vehicle on the bars keep their last values.
    if (currentMaterial < 0 || currentMaterial > 3) return;
    const fw::Ref<fw::Image>* bars[] = {&Bar1, &Bar2, &Bar3, &Bar4};
    // The row is the vehicle and the column the bar: vehicle 1 fills Bar3 to 0.66. Bars the scene
    // lacks are skipped.
    for (int b = 0; b < 4; ++b)
        if (*bars[b]) (*bars[b])->setFillAmount(kBars[currentMaterial][b]);
}

void PlayerSelection::NotEnoughBalance() {
    if (UnsufficientBalance) UnsufficientBalance->object().setActive(false);
}

void PlayerSelection::storeCurrentCar() {
    if (_DataManager* data = _DataManager::Instance.get())
        data->CurrentCarNo(currentMaterial);
    else
        writePref(*this, PrefKeys::CurrentCarNo.name, currentMaterial, true);
}

void PlayerSelection::storeOwned() {
    if (_DataManager* data = _DataManager::Instance.get())
        data->currentPlayer(isBuy);
    else
        fw::log("PlayerSelection: no _DataManager; the owned flags are not kept");
}

int PlayerSelection::coins() const {
    // Must pick its source by the same test as setCoins, or a purchase would read one balance and
    // write another.
    return _DataManager::Instance ? _DataManager::Instance->Coins()
                                  : readPref(*this, PrefKeys::Coins);
}

void PlayerSelection::setCoins(int value) {
    if (_DataManager* data = _DataManager::Instance.get())
        data->Coins(value);
    else
        writePref(*this, PrefKeys::Coins, value);
}

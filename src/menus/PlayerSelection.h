#pragma once
// The showroom: the vehicles the player drives, bought with coins. Four vehicles stand on three
// slots (off to the left, on show, off to the right); Next and Previous slide the one on show
// out and its neighbour in, play the step sound, show its four stat bars and store its index as
// the current car ("CurrentCarNo", which the levels drive). An owned vehicle reads "Owned" and
// offers the play button; any other shows its price in coins ("2,500 Coins") and the buy panel. Buying takes the price from "Coins" and stores the owned flags ("Owned"); a balance one
// coin short shows the not-enough-coins message for a second and changes nothing.
//
// The showroom opens on vehicle 0 and stores 0 as the current car. The stored owned flags
// replace the scene's `isBuy` once any are stored; `isBuy`, `UnicornPrice` and a stored array
// shorter than the vehicle list are completed from the scene's flags (else not owned) and
// their missing prices count as not for sale, each said once in the log.

#include <string>
#include <string_view>
#include <vector>

#include "scene/Describe.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/TextLabel.h"

class PlayerSelection : public fw::Behaviour {
    FW_BEHAVIOUR(PlayerSelection)
  public:
    static constexpr float kMoveSeconds = 0.75f;
    static constexpr float kMessageSeconds = 1.0f;
    static constexpr std::string_view kOwnedText = "Owned";
    static constexpr std::string_view kCoinsSuffix = " Coins";

    std::vector<fw::Ref<fw::SceneObject>> _Player;  // by index, 0 to 3
    fw::Ref<fw::SceneObject> cam;

  private:
    int currentMaterial = 0;  // the index on show

  public:
    fw::Ref<fw::Button> PlayButton;
    std::vector<int32_t> UnicornPrice;  // coins, by index
    fw::Ref<fw::TextLabel> PriceText;
    std::vector<bool> isBuy;  // owned, by index
    fw::Ref<fw::SceneObject> OutLeft, Inner, OutRight;
    fw::Ref<fw::Image> Bar1, Bar2, Bar3, Bar4;
    fw::Ref<fw::SceneObject> BuyPanel;
    fw::Ref<fw::TextLabel> UnsufficientBalance;
    std::string Zoom;  // the step sound, played on this object's AudioSource
    fw::Ref<fw::TextLabel> CoinsTxt;

    void Next();
    void Previous();
    void SetValue(int CarVal);
    void BuyPlayer();
    // Marks the vehicle on show owned and stores the flags, taking no coins.
    void PurchaseCar();
    // Marks every vehicle owned and stores the flags.
    void PurchaseAllCars();
    void SpecsPannelShow();

    int shownVehicle() const { return currentMaterial; }

  protected:
    void onCreate() override;
    void onFirstFrame() override;
    void onFrame(const fw::FrameTime&) override;

  private:
    void CharacterToBuy(int index);
    void NotEnoughBalance();
    std::string priceText(int price) const;

    int vehicleCount() const { return static_cast<int>(_Player.size()); }
    void move(int index, const fw::Ref<fw::SceneObject>& slot);
    void step(int to, const fw::Ref<fw::SceneObject>& leaveTo);
    void storeCurrentCar();
    void storeOwned();
    int coins() const;
    void setCoins(int value);

    long long shownCoins_ = -1LL << 40;  // the balance last written, so a steady one costs nothing
};

#pragma once
// The vehicle screen: the four vehicles one at a time, stepped through with two arrows. A
// vehicle not yet unlocked (vehicles 2, 3 and 4 open at levels 3, 5 and 7) shows a lock with
// its price; only an open vehicle offers the select button. The screen also shows the cash
// balance "UserCash", a button that adds 500 to it, and a rewarded video.
//
// The unlock values are read on the first frame: a vehicle opened while the menu is loaded
// shows locked until the menu scene loads again.

#include <string>
#include <vector>

#include "scene/Describe.h"
#include "ui/TextLabel.h"

class PlayerSelectionHandler : public fw::Behaviour {
    FW_BEHAVIOUR(PlayerSelectionHandler)
  public:
    static constexpr int kVehicleCount = 4;

  private:
    int vehicleNumber = 1;                         // on show, 1 to 4
    int SelectedVehicle = 0;                       // last selected, as read back from the store
    int bus2Lock = 0, bus3Lock = 0, bus4Lock = 0;  // 1: open

  public:
    std::vector<fw::Ref<fw::SceneObject>> vehicles;  // element k - 1 is vehicle k
    fw::Ref<fw::SceneObject> Lock;
    fw::Ref<fw::SceneObject> Select;
    fw::Ref<fw::SceneObject> rightButton;  // steps back, towards vehicle 1
    fw::Ref<fw::SceneObject> leftButton;   // steps forward, towards vehicle 4

  private:
    std::string format;
    int currentCash = 0;  // "UserCash" as read on the first frame

  public:
    int Bus2Price = 0, Bus3Price = 0, Bus4Price = 0;
    fw::Ref<fw::TextLabel> buspriceText;
    fw::Ref<fw::TextLabel> userCash;

    void LeftButtonClicked();
    void RightButtonClicked();
    void SelectButtonClicked();
    void VideoButtonClicked();
    void addCash();
    void UnlockButtonClicked() {}
    void BackButtonClicked() {}

    int shownVehicle() const { return vehicleNumber; }

  protected:
    void onFirstFrame() override;
    void onFrame(const fw::FrameTime&) override;

  private:
    void showVehicle(int k);
    bool unlocked(int k) const;
    int price(int k) const;
    std::string grouped(int value) const;
    void setText(fw::Ref<fw::TextLabel>& label, std::string text);
};

#pragma once
// The main menu's entrance: on the menu's first frame its six elements (play, more apps, remove
// ads, rate us, leaderboard and the logo) move from where the scene places them to their
// markers, all at once, each over its own duration, with a circular ease-in. Each marker is
// first moved 2 units towards -x, and the element ends on the moved marker.
//
// An interface element moves in its anchored position (its marker is placed with the same
// anchors, under the same parent); any other object moves in the world.

#include "scene/Describe.h"

class ButtonsTweening : public fw::Behaviour {
    FW_BEHAVIOUR(ButtonsTweening)
  public:
    fw::Ref<fw::SceneObject> RateusPos, playTarget, moreTarget, remAdsPos, LogoPOS;
    fw::Ref<fw::SceneObject> playButton, moreButton, LBoard, RemoveAds, RateUs, Logo;
    fw::Ref<fw::SceneObject> LeaderBoardPos;

  protected:
    void onFirstFrame() override;

  private:
    void move(fw::SceneObject* element, fw::SceneObject* marker, float seconds);
};

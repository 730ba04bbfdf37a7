#pragma once
// Brings an interface element onto the screen: parked off screen on one side at creation, it
// slides back to its resting place at 3000 canvas units per second of real time, so it also
// runs while the game is paused. The slide starts when asked (Animate, actNow in the scene, or
// every enabling with actWhenEnabled), and waits for another element's slide to end first when
// playWhenThisEnds names one. Without actWhenEnabled the component disables itself on arrival.
//
// A sound plays while it slides when the element's object carries an AudioSource.

#include "audio/AudioSource.h"
#include "scene/Describe.h"
#include "ui/UiRect.h"

class ButtonSlideAnimation : public fw::Behaviour {
    FW_BEHAVIOUR(ButtonSlideAnimation)
  public:
    enum class SlideFrom : int32_t { Left = 0, Right = 1, Top = 2, Buttom = 3 };
    static constexpr float kSpeed = 3000;     // canvas units per real second
    static constexpr float kArrival = 0.05f;  // closer than this is there
    static constexpr float kParkedX = 1000;   // |x| of an element parked left or right
    static constexpr float kParkedY = 500;    // |y| of an element parked at the top or bottom

    SlideFrom slideFrom = SlideFrom::Left;
    bool actWhenEnabled = false;
    bool playSound = true;

  private:
    fw::Ref<fw::UiRect> getRect;
    fw::Vec2 originalPosition{0};

  public:
    bool actNow = false;
    bool endedAnimation = false;
    fw::Ref<ButtonSlideAnimation> playWhenThisEnds;

  private:
    fw::Ref<fw::AudioSource> slidingSoundSource;

  public:
    void Animate() { actNow = true; }

  protected:
    void onCreate() override;
    void onEnable() override;
    void onFrame(const fw::FrameTime& t) override;

  private:
    void SetOffset();
    bool soundPlaying() const;
};

/*
 * Slides an interface element from a parking place to the position it had at creation. onCreate
 * records that position and SetOffset parks the element; onFrame then moves it once actNow is set
 * and the slide named by playWhenThisEnds has ended. endedAnimation marks the arrival and is also
 * what a waiting slide polls, so slides can be chained.
 */
#include "menus/ButtonSlideAnimation.h"

#include "log/Log.h"

FW_DEFINE_BEHAVIOUR(ButtonSlideAnimation)
void ButtonSlideAnimation::describe(fw::Describe<ButtonSlideAnimation>& d) {
    d.field("slideFrom", &ButtonSlideAnimation::slideFrom,
            {{"Left", SlideFrom::Left},
             {"Right", SlideFrom::Right},
             {"Top", SlideFrom::Top},
             {"Buttom", SlideFrom::Buttom}})
        .field("actWhenEnabled", &ButtonSlideAnimation::actWhenEnabled)
        .field("playSound", &ButtonSlideAnimation::playSound)
        .field("actNow", &ButtonSlideAnimation::actNow)
        .field("endedAnimation", &ButtonSlideAnimation::endedAnimation)
        .field("playWhenThisEnds", &ButtonSlideAnimation::playWhenThisEnds)
        .method("Animate", &ButtonSlideAnimation::Animate);
}

void ButtonSlideAnimation::onCreate() {
    getRect = object().component<fw::UiRect>();
    slidingSoundSource = object().component<fw::AudioSource>();
    if (!getRect) {
        fw::log("ButtonSlideAnimation on '", object().name(), "': no rectangle to slide");
        return;
    }
    // Must be read before SetOffset moves the rectangle, or the parked place would be remembered
    // as the resting place.
    originalPosition = getRect->anchoredPosition;
    SetOffset();
}

void ButtonSlideAnimation::onEnable() {
    if (!actWhenEnabled) return;
    SetOffset();
    actNow = true;
    // Clearing this lets the slide run again, and makes a slide that waits on this one, and has
    // not yet ended, wait for the new arrival.
    endedAnimation = false;
}

void ButtonSlideAnimation::SetOffset() {
    if (!getRect) return;
    fw::Vec2 parked = originalPosition;
    // Only one axis changes: an element resting at (120, -40) parks at (-1000, -40) for Left and
    // at (120, 500) for Top.
    switch (slideFrom) {
        case SlideFrom::Left:
            parked.x = -kParkedX;
            break;
        case SlideFrom::Right:
            parked.x = kParkedX;
            break;
        case SlideFrom::Top:
            parked.y = kParkedY;
            break;
        case SlideFrom::Buttom:
            parked.y = -kParkedY;
            break;
    }
    getRect->anchoredPosition = parked;
}

bool ButtonSlideAnimation::soundPlaying() const {
    return slidingSoundSource && slidingSoundSource->isPlaying();
}

void ButtonSlideAnimation::onFrame(const fw::FrameTime& t) {
    if (!actNow || endedAnimation || !getRect) return;
    if (playWhenThisEnds && !playWhenThisEnds->endedAnimation) return;
    // Checked on each frame of the slide, so a sound that runs out before the arrival is started
    // again.
    if (slidingSoundSource && !soundPlaying() && playSound) slidingSoundSource->play();
    fw::Vec2& p = getRect->anchoredPosition;
    const fw::Vec2 toGo = originalPosition - p;
    const float distance = glm::length(toGo);
    const float step = t.realDt * kSpeed;
    // A frame of 0.02 s gives a step of 60: with 1000 units to go the element moves 60, and with
    // 45 to go it lands exactly. A distance of 0 takes the first branch too, which avoids dividing
    // by zero.
    p = distance <= step ? originalPosition : p + toGo * (step / distance);
    if (glm::length(originalPosition - p) >= kArrival) return;
    if (soundPlaying() && playSound) slidingSoundSource->stop();
    p = originalPosition;
    endedAnimation = true;
    if (!actWhenEnabled) setEnabled(false);
}

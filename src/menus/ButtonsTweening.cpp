/*
 * Starts the menu's entrance moves on the first frame and sets the time scale to 1. The six calls
 * to move are independent, so an unset element or marker is logged and the others still run. Their
 * durations differ, which staggers the arrivals from the play button at 1.3 seconds to the logo at
 * 2.5.
 */
#include "menus/ButtonsTweening.h"

#include "log/Log.h"
#include "scene/World.h"
#include "tween/TweenSystem.h"
#include "ui/UiRect.h"

FW_DEFINE_BEHAVIOUR(ButtonsTweening)
void ButtonsTweening::describe(fw::Describe<ButtonsTweening>& d) {
    d.field("RateusPos", &ButtonsTweening::RateusPos)
        .field("playTarget", &ButtonsTweening::playTarget)
        .field("moreTarget", &ButtonsTweening::moreTarget)
        .field("remAdsPos", &ButtonsTweening::remAdsPos)
        .field("LogoPOS", &ButtonsTweening::LogoPOS)
        .field("playButton", &ButtonsTweening::playButton)
        .field("moreButton", &ButtonsTweening::moreButton)
        .field("LBoard", &ButtonsTweening::LBoard)
        .field("RemoveAds", &ButtonsTweening::RemoveAds)
        .field("RateUs", &ButtonsTweening::RateUs)
        .field("Logo", &ButtonsTweening::Logo)
        .field("LeaderBoardPos", &ButtonsTweening::LeaderBoardPos);
}

void ButtonsTweening::onFirstFrame() {
    move(playButton.get(), playTarget.get(), 1.3f);
    move(moreButton.get(), moreTarget.get(), 1.7f);
    move(RemoveAds.get(), remAdsPos.get(), 1.5f);
    move(RateUs.get(), RateusPos.get(), 1.9f);
    move(LBoard.get(), LeaderBoardPos.get(), 2.0f);
    move(Logo.get(), LogoPOS.get(), 2.5f);
    world().setTimeScale(1);
}

void ButtonsTweening::move(fw::SceneObject* element, fw::SceneObject* marker, float seconds) {
    if (!element || !marker) {
        fw::log("ButtonsTweening: an element or its marker is not set; it stays where it is");
        return;
    }
    const fw::TweenOptions options{.easing = fw::Easing::CircularIn,
                                   .channel = fw::tweenChannel("anchoredPosition")};
    fw::UiRect* rect = element->component<fw::UiRect>();
    fw::UiRect* target = marker->component<fw::UiRect>();
    // Both objects need a UiRect for the anchored path; if either lacks one, the pair is moved by
    // world position instead.
    if (rect && target) {
        // The marker itself is shifted, not a copy: one at (300, 50) becomes (298, 50), and the
        // element ends there. Two elements sharing a marker would therefore get ends 2 units
        // apart.
        target->anchoredPosition += glm::vec2(-2, 0);
        // Both lambdas hold rect as a plain pointer, so they may run only while that UiRect
        // exists.
        fw::TweenSystem::of(world()).tween(
            *rect, [rect] { return rect->anchoredPosition; },
            [rect](glm::vec2 p) { rect->anchoredPosition = p; }, target->anchoredPosition, seconds,
            options);
        return;
    }
    // The world path makes the same shift: a marker at x = 10 moves to x = 8 before the tween
    // starts.
    const fw::Vec3 p = marker->position() + 2.0f * fw::Vec3(-1, 0, 0);
    marker->setPosition(p);
    fw::moveTo(*element, p, seconds, {.easing = fw::Easing::CircularIn});
}

#pragma once
// A full-screen ad as a player meets it: the game stands still under it, so a player waits for
// its close button to count down (a rewarded video: to play to its end, so that it pays) and
// then presses it. The autoplay bot and the campaign bot both close ads this way.

namespace fw {
class World;
}

namespace bot {

// Whether an ad covers the screen this frame; one that can be closed now has its close button
// pressed.
bool closeShownAd(fw::World& world);

}  // namespace bot

#pragma once
// The bar along the bottom of a replay's window: pause and play, one frame on, the speed (0.25x
// to 8x) and the time line, dragged to seek. Drawn with ImGui as the editor view's overlay
// (EditorView::setOverlay); its owner reads what was asked and carries it out. Keys: Space
// pauses and plays, Right steps a frame, - and + change the speed.

#include <optional>
#include <span>

namespace fw {

class ReplayBar {
  public:
    static constexpr float kSpeeds[] = {0.25f, 0.5f, 1.0f, 2.0f, 4.0f, 8.0f};

    // Draws the bar at the replay's time `now` of `length` seconds (within an ImGui frame),
    // with a tick on the time line at each time a seek goes on from quickly (`quick`).
    void draw(double now, double length, std::span<const double> quick = {});

    bool paused() const { return paused_; }
    void setPaused(bool on) { paused_ = on; }
    float speed() const { return kSpeeds[speedIndex_]; }
    // A step of one frame asked for since the last call.
    bool takeStep();
    // The time the time line was let go at since the last call.
    std::optional<double> takeSeek();

  private:
    bool paused_ = false;
    int speedIndex_ = 2;
    bool step_ = false;
    float dragged_ = 0;  // the time line's place while it is held
    bool dragging_ = false;
    std::optional<double> seek_;
};

}  // namespace fw

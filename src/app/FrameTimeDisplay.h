#pragma once
// The frame-time display (F3): frames per second, the frame's time split into simulation,
// physics, drawing and interface (and what is left: showing the frame and waiting), and the
// draw calls, on a small panel at the bottom of the screen, drawn by the
// interface like any text of the game (so at its scale). The figures are averaged over half a
// second, so that they can be read. Whether it shows is kept in the preference store
// ("ShowFrameTimes"), so it comes back shown after a restart.
//
//   FrameTimeDisplay display(world);             // shown if the store says so
//   display.add({.seconds = dt, ...});           // after each frame
//   display.toggle();                            // F3

#include <string>

#include "scene/Ref.h"
#include "scene/SceneObject.h"

namespace fw {

class World;
class TextLabel;

class FrameTimeDisplay {
  public:
    // One frame's figures, in seconds.
    struct Frame {
        double seconds = 0;  // the whole frame, from the start of the last to this one's
        double simulation = 0;
        double physics = 0;
        double drawing = 0;
        double interface = 0;
        int drawCalls = 0;
    };
    // The figures are shown averaged over this many real seconds.
    static constexpr double kAveragingSeconds = 0.5;

    explicit FrameTimeDisplay(World& world);
    ~FrameTimeDisplay();
    FrameTimeDisplay(const FrameTimeDisplay&) = delete;
    FrameTimeDisplay& operator=(const FrameTimeDisplay&) = delete;

    void toggle() { setShown(!shown_); }
    void setShown(bool shown);  // stored at once
    bool shown() const { return shown_; }
    void add(const Frame& frame);
    // What the panel says now (empty before the first half second shown).
    const std::string& text() const { return text_; }

  private:
    void build();

    World& world_;
    bool shown_ = false;
    Ref<SceneObject> root_;
    Ref<TextLabel> label_;
    Frame sum_;
    int frames_ = 0;
    std::string text_;
};

}  // namespace fw

#pragma once
// Runs the World without a window at a fixed frame step: the same scene and inputs give the
// same state, bit for bit, whatever the machine's speed.

#include <cstdint>
#include <functional>
#include <string>

namespace fw {

class World;

class HeadlessRunner {
  public:
    // The longest run, in seconds, that the command line and input scripts accept: a day of
    // frame time, far from where a frame count or a clock loses its step.
    static constexpr double kMaxSeconds = 86400;

    struct Report {
        long long frames = 0;
        double gameSeconds = 0;
        std::string scene;
        size_t objects = 0;
        uint64_t hash = 0;
    };

    HeadlessRunner(World& world, float frameStep) : world_(world), frameStep_(frameStep) {}

    // Runs frames until `seconds` of frame time have passed (game time stands still while the
    // time scale is 0, so the run is bounded by frame time, not game time). onSecond is called
    // after each whole second. Any positive time runs at least one frame.
    Report run(double seconds, const std::function<void(const Report&)>& onSecond = {});

    Report report() const;

    // Keeps the frames to the real clock (a watched scene's run, edited while it goes) in
    // place of running them at full speed.
    void setPaced(bool on) { paced_ = on; }

  private:
    World& world_;
    float frameStep_;
    bool paced_ = false;
};

}  // namespace fw

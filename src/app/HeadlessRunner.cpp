/*
 * Steps a World through a fixed number of equal frames and sums up its state in a Report. run
 * works out the frame count first, and report reads the World afresh at each call.
 */
#include "HeadlessRunner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "scene/StateHash.h"
#include "scene/World.h"

namespace fw {
namespace {

// Counts the object itself and, by recursion, its whole subtree, so a root without children counts
// 1.
size_t countObjects(const SceneObject& o) {
    size_t n = 1;
    for (size_t i = 0; i < o.childCount(); ++i) n += countObjects(*o.child(i));
    return n;
}

}  // namespace

HeadlessRunner::Report HeadlessRunner::run(double seconds,
                                           const std::function<void(const Report&)>& onSecond) {
    // Rounds to the nearest frame: 0.05 s at a step of 0.02 is 2.5 and gives 3 frames.
    const long long frames = std::max(1LL, std::llround(seconds / frameStep_));
    long long nextSecond = 1;
    const auto start = std::chrono::steady_clock::now();
    for (long long i = 1; i <= frames; ++i) {
        world_.runFrame(frameStep_);
        // Each wake-up time is counted from the start, so one late frame does not delay those
        // after it.
        if (paced_)
            std::this_thread::sleep_until(
                start + std::chrono::duration<double>(static_cast<double>(i) * frameStep_));
        if (onSecond && i * static_cast<double>(frameStep_) + 1e-9 >= nextSecond) {
            onSecond(report());
            ++nextSecond;
        }
    }
    return report();
}

HeadlessRunner::Report HeadlessRunner::report() const {
    Report r;
    r.frames = world_.time().frame;
    r.gameSeconds = world_.time().gameTime;
    r.scene = world_.sceneName();
    for (const auto& root : world_.roots()) r.objects += countObjects(*root);
    r.hash = stateHash(world_);
    return r;
}

}  // namespace fw

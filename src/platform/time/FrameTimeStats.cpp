#include "time/FrameTimeStats.h"

#include <algorithm>
#include <cmath>

namespace fw {

FrameTimeStats::Summary FrameTimeStats::summary() const {
    Summary s;
    s.frames = seconds_.size();
    if (s.frames == 0) return s;
    std::vector<double> sorted = seconds_;
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank: the smallest duration at or above which lies the given share of the frames.
    const auto rank = [&](double share) {
        const auto n = static_cast<std::size_t>(std::ceil(share * static_cast<double>(s.frames)));
        return sorted[std::clamp<std::size_t>(n, 1, s.frames) - 1];
    };
    s.median = rank(0.5);
    s.p95 = rank(0.95);
    s.p99 = rank(0.99);
    s.worst = sorted.back();
    return s;
}

}  // namespace fw

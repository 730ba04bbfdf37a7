#pragma once
// The real durations of a run's frames, summed up as a frame rate is judged: the median, the
// 95th and 99th percentiles (nearest rank: the duration no more than that share of the frames
// exceed) and the worst frame.
//
//   FrameTimeStats stats;
//   stats.add(0.0167);  ... once a frame
//   const FrameTimeStats::Summary s = stats.summary();  // s.median, s.p95, s.p99, s.worst

#include <cstddef>
#include <vector>

namespace fw {

class FrameTimeStats {
  public:
    struct Summary {
        std::size_t frames = 0;
        double median = 0, p95 = 0, p99 = 0, worst = 0;  // seconds; all 0 without frames
    };

    void add(double seconds) { seconds_.push_back(seconds); }
    void reserve(std::size_t frames) { seconds_.reserve(frames); }
    std::size_t size() const { return seconds_.size(); }
    Summary summary() const;

  private:
    std::vector<double> seconds_;
};

}  // namespace fw

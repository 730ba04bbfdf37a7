#pragma once
// The playings of one replay: the one shown, and others kept aside at marks every so many
// seconds of the recording, so that a seek goes on from the latest playing at or before its
// time rather than from the recording's start. A World cannot be copied: each kept playing is
// run from the start, quiet (no log lines, no bot output), in the time the shown one leaves
// free (lookAhead), and a seek that takes one has it made again. The playing that runs holds
// the game's statics (runAs before running any of them).
//
//   ReplayPlayings playings(make, recording.lastFrame(), stopAt, length);
//   playings.shown = playings.fresh(false);
//   ...                                 // between shown frames: playings.lookAhead(0.004);
//   playings.seek(40, replace);         // the shown playing is now at or before 40 s
//   playings.runAs(*playings.shown);
//   while (playings.shown->time() < 40 && !playings.atEnd(*playings.shown)) ...step

#include <functional>
#include <memory>
#include <vector>

#include "ReplaySession.h"

namespace fw {

class ReplayPlayings {
  public:
    using Make = std::function<std::unique_ptr<ReplaySession>()>;
    // Shows `next` in place of the shown playing (which it drops); false if it cannot.
    using Replace = std::function<bool(std::unique_ptr<ReplaySession> next)>;

    // Playings made by `make`, played to `lastFrame` or `stopAt` seconds, kept at marks at
    // least `keepEvery` seconds of the recording apart, at most `maxKept` of them, over its
    // `length` seconds.
    ReplayPlayings(Make make, long long lastFrame, double stopAt, double length,
                   double keepEvery = 30, int maxKept = 10);
    ~ReplayPlayings();
    ReplayPlayings(const ReplayPlayings&) = delete;
    ReplayPlayings& operator=(const ReplayPlayings&) = delete;

    bool atEnd(const ReplaySession& s) const;
    // Makes s the playing that runs: the game's statics become its own.
    void runAs(ReplaySession& s);
    // A new playing, started (none when its scene does not load).
    std::unique_ptr<ReplaySession> fresh(bool quiet);
    // The playing goes, with the game's statics its own.
    void drop(std::unique_ptr<ReplaySession>& s);

    // Runs a playing towards the next mark not kept, for up to `seconds` of real time.
    void lookAhead(double seconds);
    // Every mark has its playing kept (or none can be started).
    bool allKept() const;
    // The times of the playings kept, in order.
    std::vector<double> keptTimes() const;
    // Puts in place of the shown playing the best one to run on to `to` from: the latest kept
    // at or before it when later than the shown one, else a new one when the shown one is past
    // it (through `replace`; by default the shown one is dropped). The caller then runs the
    // shown one's frames up to `to`. False when no playing could be started or shown.
    bool seek(double to, const Replace& replace = {});

    std::unique_ptr<ReplaySession> shown;

  private:
    double markAt(size_t k) const { return every_ * static_cast<double>(k + 1); }
    std::unique_ptr<ReplaySession> takeLatest(double to, double after);

    Make make_;
    long long lastFrame_;
    double stopAt_;
    double every_;                                      // seconds between the marks
    std::vector<std::unique_ptr<ReplaySession>> kept_;  // [k]: at markAt(k), or none
    std::unique_ptr<ReplaySession> ahead_;              // being run to markAt(aheadMark_)
    size_t aheadMark_ = 0;
    ReplaySession* running_ = nullptr;  // whose statics are the game's now
    bool failed_ = false;               // a playing did not start: none is looked ahead again
};

}  // namespace fw

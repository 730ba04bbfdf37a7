/*
 * Holds several playings of one recording and swaps the game's statics between them. lookAhead
 * runs one quiet playing at a time to the first empty mark and stores it there; seek takes the
 * latest useful one out, which empties that mark for lookAhead to fill again. Starting, stepping
 * and destroying a playing here each come after runAs, and running_ records whose statics are in
 * place.
 */
#include "ReplayPlayings.h"

#include <algorithm>
#include <chrono>

#include "log/Log.h"

namespace fw {

// The marks move apart when keepEvery would need more than maxKept of them: 600 s with the
// defaults gives 600 / 11 = 54.5 s and ten marks, while 100 s keeps the 30 s spacing and has
// three, at 30, 60 and 90.
ReplayPlayings::ReplayPlayings(Make make, long long lastFrame, double stopAt, double length,
                               double keepEvery, int maxKept)
    : make_(std::move(make)),
      lastFrame_(lastFrame),
      stopAt_(stopAt),
      every_(std::max(keepEvery, length / (std::max(maxKept, 1) + 1))) {
    for (double mark = every_; mark < length - 1e-9 && static_cast<int>(kept_.size()) < maxKept;
         mark += every_)
        kept_.emplace_back();
}

ReplayPlayings::~ReplayPlayings() {
    drop(shown);
    drop(ahead_);
    for (std::unique_ptr<ReplaySession>& s : kept_) drop(s);
    setLogMuted(false);
}

bool ReplayPlayings::atEnd(const ReplaySession& s) const {
    return s.frame() >= lastFrame_ || s.time() >= stopAt_ - 1e-9;
}

void ReplayPlayings::runAs(ReplaySession& s) {
    if (running_ == &s) return;
    // Saved before install overwrites them, or the outgoing playing would lose what it changed.
    if (running_) running_->statics = GameStatics::current();
    s.statics.install();
    setLogMuted(s.quiet);
    running_ = &s;
}

std::unique_ptr<ReplaySession> ReplayPlayings::fresh(bool quiet) {
    std::unique_ptr<ReplaySession> s = make_();
    s->setQuiet(quiet);
    runAs(*s);
    if (!s->start()) drop(s);
    return s;
}

void ReplayPlayings::drop(std::unique_ptr<ReplaySession>& s) {
    if (!s) return;
    runAs(*s);
    s.reset();
    // Cleared so that the next runAs does not save statics into a destroyed session.
    running_ = nullptr;
}

void ReplayPlayings::lookAhead(double seconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                       std::chrono::duration<double>(seconds));
    if (!ahead_) {
        const auto free = std::find(kept_.begin(), kept_.end(), nullptr);
        if (free == kept_.end() || failed_) return;
        aheadMark_ = static_cast<size_t>(free - kept_.begin());
        ahead_ = fresh(true);
        failed_ = !ahead_;
        if (!ahead_) return;
    }
    runAs(*ahead_);
    const double mark = markAt(aheadMark_);
    while (!atEnd(*ahead_) && ahead_->time() < mark - 1e-9 && Clock::now() < until) ahead_->step();
    // Out of time short of the mark: ahead_ stays, and the next call goes on with it.
    if (!atEnd(*ahead_) && ahead_->time() < mark - 1e-9) return;
    kept_[aheadMark_] = std::move(ahead_);
    if (!allKept()) return;
    setLogMuted(false);
    log("replay: seeks go on from playings kept every ", every_, " s (", kept_.size(), ")");
    // Moving the unique_ptr into kept_ left the session where it was, so running_ still points to
    // it.
    setLogMuted(running_->quiet);
}

bool ReplayPlayings::allKept() const {
    return failed_ || std::find(kept_.begin(), kept_.end(), nullptr) == kept_.end();
}

std::vector<double> ReplayPlayings::keptTimes() const {
    std::vector<double> times;
    for (const std::unique_ptr<ReplaySession>& s : kept_)
        if (s) times.push_back(s->time());
    return times;
}

std::unique_ptr<ReplaySession> ReplayPlayings::takeLatest(double to, double after) {
    std::unique_ptr<ReplaySession>* best = nullptr;
    const auto consider = [&](std::unique_ptr<ReplaySession>& s) {
        if (s && s->time() <= to + 1e-9 && s->time() > after &&
            (!best || s->time() > (*best)->time()))
            best = &s;
    };
    for (std::unique_ptr<ReplaySession>& s : kept_) consider(s);
    consider(ahead_);
    return best ? std::move(*best) : nullptr;
}

bool ReplayPlayings::seek(double to, const Replace& replace) {
    // -1 means that no shown playing can run on to the target. With the shown one at 20 s and
    // others kept at 30 and 60, a seek to 50 takes the one at 30; a seek to 10 finds none and
    // starts afresh.
    const double from = shown && shown->time() <= to + 1e-9 ? shown->time() : -1;
    std::unique_ptr<ReplaySession> next = takeLatest(to, from);
    if (!next && from < 0) {
        next = fresh(false);
        if (!next) return false;
    }
    if (next) {
        next->setQuiet(false);
        if (replace) {
            if (!replace(std::move(next))) return false;
        } else {
            drop(shown);
            shown = std::move(next);
        }
    }
    runAs(*shown);
    return true;
}

}  // namespace fw

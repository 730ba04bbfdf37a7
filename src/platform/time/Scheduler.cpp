/*
 * Keeps suspended routines and delayed calls in two heaps, one on game time and one on real time,
 * with the earliest due in front. A heap entry owns its coroutine's frame, while a call lives in a
 * slot of calls_ that its entry names by index. setNow() must come before runDue() in a frame, as
 * it decides what is due and where new waits count from.
 */
#include "time/Scheduler.h"

#include <algorithm>

namespace fw {
namespace {

// Min-heap on (due, seq): the earliest first, and among equals the first scheduled.
constexpr auto later = [](const auto& a, const auto& b) {
    return a.due != b.due ? a.due > b.due : a.seq > b.seq;
};

}  // namespace

Scheduler::~Scheduler() {
    for (Heap* heap : {&scaled_, &real_})
        for (Entry& e : *heap)
            if (e.routine) e.routine.destroy();
}

void Scheduler::setNow(double gameTime, double realTime) {
    gameNow_ = gameTime;
    realNow_ = realTime;
}

void Scheduler::start(Routine routine, RoutineOwner owner) {
    Routine::Handle h = routine.release();
    if (!h) return;
    // Set before resume(), because the first wait reads both the scheduler and the owner from the
    // promise.
    h.promise().scheduler = this;
    h.promise().owner = owner;
    h.resume();
    // A routine that ended without waiting is in no heap, so its frame is destroyed here.
    if (h.done()) h.destroy();
}

void Scheduler::resumeLater(Routine::Handle h, double seconds, bool real) {
    push(real ? real_ : scaled_, Entry{.due = (real ? realNow_ : gameNow_) + seconds,
                                       .seq = nextSeq_++,
                                       .owner = h.promise().owner,
                                       .routine = h});
}

void Scheduler::callLater(uint64_t owner, std::string name, double delay, double period,
                          std::function<void()> fn) {
    uint32_t index;
    if (!freeCalls_.empty()) {
        index = freeCalls_.back();
        freeCalls_.pop_back();
    } else {
        index = static_cast<uint32_t>(calls_.size());
        calls_.emplace_back();
    }
    calls_[index] = Call{.owner = owner,
                         .name = std::move(name),
                         .period = period,
                         .fn = std::move(fn),
                         .live = true};
    push(scaled_, Entry{.due = gameNow_ + std::max(delay, 0.0),
                        .seq = nextSeq_++,
                        .owner = {.id = owner},
                        .call = index});
}

void Scheduler::cancelCalls(uint64_t owner, std::string_view name) {
    // The slot is freed when its queue entry comes up, so an index is never reused early.
    for (Call& c : calls_)
        if (c.live && c.owner == owner && (name.empty() || c.name == name)) c.live = false;
}

bool Scheduler::isCallPending(uint64_t owner, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return c.live && c.owner == owner && c.name == name; });
}

void Scheduler::runDue() {
    // One limit for both heaps: a real-time wait queued while the game-time heap runs gets a seq
    // at or above it, so the second pass leaves it for the next frame.
    const uint64_t seqLimit = nextSeq_;
    runHeap(scaled_, gameNow_, seqLimit);
    runHeap(real_, realNow_, seqLimit);
}

void Scheduler::push(Heap& heap, Entry e) {
    heap.push_back(e);
    std::push_heap(heap.begin(), heap.end(), later);
}

void Scheduler::runHeap(Heap& heap, double now, uint64_t seqLimit) {
    // Entries queued during this pass are set aside and put back after it.
    std::vector<Entry> fresh;
    while (!heap.empty() && heap.front().due <= now) {
        std::pop_heap(heap.begin(), heap.end(), later);
        Entry e = heap.back();
        heap.pop_back();
        if (e.seq >= seqLimit)
            fresh.push_back(e);
        else
            runEntry(e, heap);
    }
    for (const Entry& e : fresh) push(heap, e);
}

void Scheduler::runEntry(Entry& e, Heap& heap) {
    if (e.routine) {
        if (alive_ && !alive_(e.owner, true)) {
            e.routine.destroy();
            return;
        }
        // e is a copy taken off the heap, so a wait that the routine pushes while it runs cannot
        // invalidate it.
        e.routine.resume();
        if (e.routine.done()) e.routine.destroy();
        return;
    }
    Call& call = calls_[e.call];
    if (!call.live || (alive_ && !alive_(e.owner, false))) {
        // The entry is off the heap now, so nothing refers to this slot any more and it can be
        // reused.
        freeCall(e.call);
        return;
    }
    // The call may queue or cancel calls, which may grow calls_: copy what is needed first.
    std::function<void()> fn = call.fn;
    fn();
    // Looked up again because fn may have moved calls_ or cancelled this very call.
    Call& after = calls_[e.call];
    // The next run counts from the due time, not from now, so the period does not drift: due at
    // 1.0 with period 0.5 and run at 1.03, it is next due at 1.5. After a long frame the missed
    // runs catch up one per pass.
    if (after.live && after.period > 0)
        push(heap, Entry{e.due + after.period, nextSeq_++, e.owner, {}, e.call});
    else
        freeCall(e.call);
}

void Scheduler::freeCall(uint32_t index) {
    calls_[index] = Call{};
    freeCalls_.push_back(index);
}

}  // namespace fw

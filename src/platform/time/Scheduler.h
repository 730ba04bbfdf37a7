#pragma once
// The one queue of everything that waits for time: suspended routines and delayed or
// repeating calls. Serviced once a frame, in the routine phase; what is added while it is
// serviced waits for the next frame, so a zero delay never loops within a frame.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "time/Routine.h"

namespace fw {

class Scheduler {
  public:
    // Tells whether an owner may still run: for routines the epoch must match too (an owner
    // bumps its epoch to stop its routines); for calls only the owner's life counts.
    using AliveFn = std::function<bool(const RoutineOwner&, bool isRoutine)>;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    void setAliveCheck(AliveFn alive) { alive_ = std::move(alive); }
    // The present game and real time; waits started now count from here.
    void setNow(double gameTime, double realTime);

    // Runs the routine up to its first wait, under this owner.
    void start(Routine routine, RoutineOwner owner);
    // Called by Wait: resumes h after the given seconds.
    void resumeLater(Routine::Handle h, double seconds, bool real);

    // Calls fn after delay game seconds, then every period seconds if period > 0.
    void callLater(uint64_t owner, std::string name, double delay, double period,
                   std::function<void()> fn);
    // Cancels the owner's pending calls of that name (all its calls when name is empty).
    void cancelCalls(uint64_t owner, std::string_view name);
    bool isCallPending(uint64_t owner, std::string_view name) const;

    // Resumes the routines and makes the calls that are due.
    void runDue();

    size_t pendingCount() const { return scaled_.size() + real_.size(); }

  private:
    struct Entry {
        double due;
        uint64_t seq;
        RoutineOwner owner;
        Routine::Handle routine;  // a routine to resume, or
        uint32_t call;            // an index into calls_
    };
    struct Call {
        uint64_t owner = 0;
        std::string name;
        double period = 0;
        std::function<void()> fn;
        bool live = false;
    };
    using Heap = std::vector<Entry>;

    void push(Heap& heap, Entry e);
    void runHeap(Heap& heap, double now, uint64_t seqLimit);
    void runEntry(Entry& e, Heap& heap);
    void freeCall(uint32_t index);

    Heap scaled_;
    Heap real_;
    std::vector<Call> calls_;
    std::vector<uint32_t> freeCalls_;
    AliveFn alive_;
    double gameNow_ = 0;
    double realNow_ = 0;
    uint64_t nextSeq_ = 0;
};

}  // namespace fw

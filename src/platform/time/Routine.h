#pragma once
// Timed routines: C++20 coroutines that wait game or real seconds between steps.
//
//   fw::Routine Blink() {
//       co_await fw::waitSeconds(4);   // scaled: stands still at time scale 0
//       light->setActive(true);
//   }
//
// A routine is started by its owning component (Behaviour::startRoutine). It runs at once up to
// its first wait; the scheduler resumes it when the wait is over, in the frame's routine phase.

#include <coroutine>
#include <cstdint>

namespace fw {

class Scheduler;

// Who a routine belongs to, as the scheduler sees it: an opaque owner id and the owner's
// routine epoch at start. The scheduler asks the engine whether the pair is still alive.
struct RoutineOwner {
    uint64_t id = 0;
    uint32_t epoch = 0;
};

class Routine {
  public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        RoutineOwner owner;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    // Hands the coroutine to whoever will run it; this Routine is empty afterwards.
    Handle release();

  private:
    Handle handle_;
};

// What a routine awaits: a number of seconds of game time (scaled) or of real time.
struct Wait {
    double seconds = 0;
    bool real = false;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

inline Wait waitSeconds(double seconds) {
    return Wait{.seconds = seconds};
}
inline Wait waitRealSeconds(double seconds) {
    return Wait{.seconds = seconds, .real = true};
}
// Resumes in the next frame's routine phase, whatever the time scale.
inline Wait nextFrame() {
    return Wait{.seconds = 0, .real = true};
}

}  // namespace fw

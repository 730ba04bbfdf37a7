/*
 * Manages who owns a coroutine's frame: a Routine destroys the frame it holds unless release() has
 * handed it on, and a Wait passes the suspended frame to the scheduler named in its promise.
 */
#include "time/Routine.h"

#include <exception>

#include "log/Log.h"
#include "time/Scheduler.h"

namespace fw {

void Routine::promise_type::unhandled_exception() {
    // A routine that throws ends there; the game goes on.
    try {
        // Rethrows the exception in flight so the handlers below can tell its type.
        throw;
    } catch (const std::exception& e) {
        log("a timed routine ended with an exception: ", e.what());
    } catch (...) {
        log("a timed routine ended with an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

Routine::Handle Routine::release() {
    Handle h = handle_;
    handle_ = {};
    return h;
}

void Wait::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->resumeLater(h, seconds, real);
}

}  // namespace fw

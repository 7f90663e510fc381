// Timed routines: C++ coroutines that wait simulated seconds between steps.
//
//   eng::Routine Door::close() { co_await eng::wait(1.5); panel.setActive(false); }
//   startRoutine(wait());
//
// The world owns a started routine, resumes it when its wait is over, and destroys it with its
// object. A CallbackError (or any exception) thrown inside ends the routine with an error line.
#pragma once

#include "engine/core/coroutine_compat.hpp"

#include <exception>
#include <utility>

namespace eng {

class World;

class Routine {
  public:
    struct promise_type {
        World* world = nullptr;
        double resumeAt = 0;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle release() { return std::exchange(h_, {}); }

  private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

// Awaitable: suspends the routine for `seconds` of simulated time.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

inline WaitSeconds wait(double seconds) {
    return {seconds};
}

} // namespace eng

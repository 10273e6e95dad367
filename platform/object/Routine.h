#pragma once
// Routines: step functions written as coroutines that wait between steps.
//
//     Routine Countdown() {
//         for (int n = 3; n > 0; --n) {
//             label->text = std::to_string(n);
//             co_await WaitRealtime{1};
//         }
//     }
//     StartRoutine(Countdown());
//
// A routine belongs to the component that starts it; it stops when the owner stops it, is
// destroyed, or its object goes inactive. Real-time waits run on at time scale 0.

#include <utility>

// Some C++ libraries (the browser toolchain's) still keep coroutines under std::experimental.
#if __has_include(<coroutine>)
#include <coroutine>
namespace platform::coro {
using std::coroutine_handle;
using std::suspend_always;
} // namespace platform::coro
#else
#include <experimental/coroutine>
namespace platform::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
} // namespace platform::coro
#endif

namespace platform {

class Routine {
public:
    enum class Wait { Frame, Realtime, Scaled };

    struct promise_type {
        Wait wait = Wait::Frame;
        float seconds = 0;
        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() noexcept;
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    // Runs to the next wait; returns false once the routine has finished.
    bool Step() {
        if (!handle_ || handle_.done())
            return false;
        handle_.resume();
        return !handle_.done();
    }
    Wait wait() const { return handle_.promise().wait; }
    float waitSeconds() const { return handle_.promise().seconds; }

private:
    void Reset() {
        if (handle_)
            handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// co_await WaitRealtime{seconds}: resumes after that many real (unscaled) seconds.
struct WaitRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = Routine::Wait::Realtime;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};

// co_await WaitScaled{seconds}: resumes after that many scaled seconds (stops at time scale 0).
struct WaitScaled {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = Routine::Wait::Scaled;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};

// co_await NextFrame{}: resumes on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = Routine::Wait::Frame;
        h.promise().seconds = 0;
    }
    void await_resume() const noexcept {}
};

} // namespace platform

#pragma once
// Timed sequences as C++20 coroutines.
//
//   Routine UIGamePlay::ShowUILose() {
//       co_await Wait(0.75f);        // scaled game time; halts while the time scale is 0
//       co_await NextFrame();
//       co_await OtherRoutine();     // runs a nested routine to its end
//   }
//   StartRoutine(ShowUILose());
//
// Every wait lasts at least one frame, even Wait(0). A routine belongs to the component that
// started it and stops (its frame is destroyed) when that component is destroyed or its object is
// deactivated. The coroutine frame is allocated once when the routine is created; stepping a
// running routine allocates nothing.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace platform {

using RoutineId = uint64_t;

class Routine {
public:
    struct promise_type {
        // What the routine waits for before it may run again.
        double resumeAtTime = 0.0;      // scaled (or unscaled) engine time
        bool unscaled = false;
        uint64_t resumeAtFrame = 0;     // earliest frame
        std::function<bool()>* until = nullptr;  // WaitUntil predicate, owned by the awaiter
        std::coroutine_handle<promise_type> child;   // nested routine being awaited
        std::coroutine_handle<promise_type> parent;  // set on a nested routine

        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it as a nested step of the awaiting one.
    bool await_ready() const noexcept { return done(); }
    bool await_suspend(Handle awaiting) noexcept;
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Waits the given seconds of scaled game time (at least one frame).
struct Wait {
    float seconds;
    explicit Wait(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits real seconds, ignoring the time scale (pause screens).
struct WaitUnscaled {
    float seconds;
    explicit WaitUnscaled(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits exactly until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits until the predicate holds, checked once per frame (at least one frame).
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

}  // namespace platform

/*
 * Suspends routines by writing into their promise the earliest time and frame, or the predicate,
 * that lets them run again. Awaiting another routine links the two promises and runs the nested
 * one at once.
 */
#include "platform/time/Routine.h"

#include "platform/time/Time.h"
#include "platform/util/Log.h"

namespace platform {

// Rethrows to learn the type, then swallows the exception: the routine counts as done, and one
// awaiting it goes on normally.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("a routine stopped on an exception: {}", e.what());
    } catch (...) {
        Log::Error("a routine stopped on an unknown exception");
    }
}

bool Routine::await_suspend(Handle awaiting) noexcept {
    awaiting.promise().child = handle_;
    handle_.promise().parent = awaiting;
    // The nested routine runs its first step right away, like a routine that is started; when it
    // ends without waiting, the awaiting routine simply goes on.
    handle_.resume();
    if (handle_.done()) {
        awaiting.promise().child = {};
        // False resumes the awaiting routine immediately, without a frame's delay.
        return false;
    }
    return true;
}

void Wait::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    // Reset because the promise outlives each wait and may still hold true from a WaitUnscaled.
    p.unscaled = false;
    p.resumeAtTime = Time::time + seconds;
    p.resumeAtFrame = Time::frameCount + 1;
}

void WaitUnscaled::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.unscaled = true;
    p.resumeAtTime = Time::unscaledTime + seconds;
    p.resumeAtFrame = Time::frameCount + 1;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.unscaled = false;
    p.resumeAtTime = 0.0;
    p.resumeAtFrame = Time::frameCount + 1;
}

void WaitUntil::await_suspend(Routine::Handle h) noexcept {
    auto& p = h.promise();
    p.unscaled = false;
    p.resumeAtTime = 0.0;
    p.resumeAtFrame = Time::frameCount + 1;
    // The predicate lives in the awaiter, inside the suspended coroutine's frame, so the pointer
    // holds for the wait.
    p.until = &predicate;
}

}  // namespace platform

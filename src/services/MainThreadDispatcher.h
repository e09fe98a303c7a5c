#pragma once
// Carries work from other threads onto the main thread: advert outcomes, the analytics check and
// the social SDK's callbacks arrive on threads of their own and are queued here, then run in this
// component's Update, inside the frame loop. One lock guards the queue for adding and draining.
//
// The drain takes the whole queue out under the lock and runs the actions after releasing it:
// an action may itself enqueue (it then runs on a later frame's drain, never inside the current
// one), and no action ever runs while the lock is held, so nothing it does can deadlock on it or
// stall a thread that is adding. Actions run in the order they were added.
//
// A persistent single instance, created by App::Init as a child of App's object. While none
// exists, Enqueue drops the action (there is no frame loop to run it in).
#include "platform/scene/Persistent.h"

#include <deque>
#include <functional>
#include <mutex>

namespace platform {
class Transform;
}

class MainThreadDispatcher : public platform::Persistent<MainThreadDispatcher> {
public:
    // Makes the single instance (created on demand) a child of parent.
    static void Init(platform::Transform* parent);
    // Any thread. Empty actions are skipped when drained.
    static void Enqueue(std::function<void()> action);
    // Actions waiting for the next drain.
    static size_t Pending();

    void Awake() override;
    void Update() override { Drain(); }
    void OnDestroy() override;
    // Runs every action queued before this call.
    void Drain();

private:
    static inline std::mutex s_lock;
    static inline std::deque<std::function<void()>> s_queue;
    static inline bool s_open = false;  // an instance is alive to drain (guarded by s_lock)
    std::deque<std::function<void()>> running_;
    bool awake_ = false;
};

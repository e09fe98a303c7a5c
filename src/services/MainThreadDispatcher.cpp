#include "services/MainThreadDispatcher.h"

#include "platform/scene/GameObject.h"

void MainThreadDispatcher::Init(platform::Transform* parent) {
    MainThreadDispatcher* dispatcher = Instance();
    if (dispatcher && parent) dispatcher->transform().SetParent(parent, false);
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    std::lock_guard lock(s_lock);
    if (!s_open) return;
    s_queue.push_back(std::move(action));
}

size_t MainThreadDispatcher::Pending() {
    std::lock_guard lock(s_lock);
    return s_queue.size();
}

// Only the instance that woke opens and closes the queue: a refused duplicate never wakes.
void MainThreadDispatcher::Awake() {
    std::lock_guard lock(s_lock);
    s_open = true;
    s_queue.clear();  // nothing from an earlier engine (a test before this one) runs here
    awake_ = true;
}

void MainThreadDispatcher::OnDestroy() {
    if (!awake_) return;
    std::lock_guard lock(s_lock);
    s_open = false;
    s_queue.clear();
}

void MainThreadDispatcher::Drain() {
    {
        std::lock_guard lock(s_lock);
        if (s_queue.empty()) return;
        running_.swap(s_queue);
    }
    // Outside the lock: an action that enqueues adds to s_queue, which the next drain runs.
    while (!running_.empty()) {
        std::function<void()> action = std::move(running_.front());
        running_.pop_front();
        if (action) action();
    }
}

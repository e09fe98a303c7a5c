#pragma once
// A notification of a platform service (a purchase completed, an advert finished) with the
// handlers registered for it. The services of a phone may raise their notifications from any
// thread, so the list is guarded by a lock that is also held while the handlers run: a handler
// that is being removed on the main thread is never called after Remove returns, which is what
// lets a component remove its handler in OnDisable and then be freed safely.
//
// The cost of that guarantee: a handler must not add or remove handlers of the same
// notification (it would wait on itself), and it should return quickly (the game's handlers only
// hand the outcome to the main-thread queue or record it).
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {

template <class... Args>
class ServiceEvent {
public:
    using Handler = std::function<void(Args...)>;

    // Returns a token for Remove (never 0).
    int Add(Handler handler) {
        std::lock_guard lock(mutex_);
        handlers_.push_back({++lastToken_, std::move(handler)});
        return lastToken_;
    }
    void Remove(int token) {
        std::lock_guard lock(mutex_);
        std::erase_if(handlers_, [token](const Entry& e) { return e.token == token; });
    }
    // Calls every handler in the order they were added, on the calling thread.
    void Raise(Args... args) const {
        std::lock_guard lock(mutex_);
        for (const Entry& e : handlers_)
            if (e.handler) e.handler(args...);
    }
    size_t HandlerCount() const {
        std::lock_guard lock(mutex_);
        return handlers_.size();
    }

private:
    struct Entry {
        int token;
        Handler handler;
    };
    mutable std::mutex mutex_;
    std::vector<Entry> handlers_;
    int lastToken_ = 0;
};

}  // namespace platform

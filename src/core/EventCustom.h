#pragma once
// The listeners of one event name, in registration order. A listener is an object and one of its
// member functions taking an EventParam; the same pair identifies it for removal.
//
// Dispatch is safe against changes made by the listeners themselves: a listener removed during a
// send is not called any more (not even later in the same send), and one added during a send first
// hears the next one. A listener whose object is an engine object (a component) that has been
// destroyed without removing itself is skipped and dropped instead of being called.
#include "core/EventParam.h"
#include "platform/scene/Object.h"

#include <memory>
#include <type_traits>
#include <vector>

class EventCustom {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void Call(const EventParam& param) = 0;
        virtual bool Same(const Listener& other) const = 0;
        // False once the listening object is known to be gone.
        virtual bool alive() const = 0;
    };

    // Handler is `void (Owner::*)(const EventParam&)` or `void (Owner::*)(EventParam)`.
    template <class Owner, class Param>
    class MemberListener final : public Listener {
    public:
        using Handler = void (Owner::*)(Param);
        MemberListener(Owner* object, Handler handler) : object_(object), handler_(handler) {
            if constexpr (std::is_base_of_v<platform::Object, Owner>) life_ = object->lifeToken();
        }
        void Call(const EventParam& param) override { (object_->*handler_)(param); }
        bool Same(const Listener& other) const override {
            auto* o = dynamic_cast<const MemberListener*>(&other);
            return o && o->object_ == object_ && o->handler_ == handler_;
        }
        bool alive() const override {
            if constexpr (std::is_base_of_v<platform::Object, Owner>) return life_ && life_->alive;
            return true;
        }

    private:
        Owner* object_;
        Handler handler_;
        std::shared_ptr<platform::LifeToken> life_;
    };

    // Appends the listener; false (nothing added) when the same listener is already registered, so
    // a listener never hears one send twice.
    bool Add(std::unique_ptr<Listener> listener);
    // Removes the listener equal to `probe`; false when it was not registered.
    bool Remove(const Listener& probe);
    // Removes every listener (also safe during a send: none of them is called after this).
    void Clear();
    // Calls every registered listener with `param`, in registration order.
    void Invoke(const EventParam& param);
    // Listeners registered now (removed ones no longer count, even mid-send).
    int Count() const;

private:
    void Compact();

    std::vector<std::unique_ptr<Listener>> listeners_;  // removed during a send: nullptr until compacted
    int sending_ = 0;                                   // nesting depth of Invoke
};

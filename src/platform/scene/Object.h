#pragma once
// Base of everything the engine can destroy (scene objects and components), and `Ref<T>`, the
// only way to hold on to one across frames.
//
// Every object owns a small shared "life token". Destroying the object flips the token at once,
// so every Ref to it reads as gone immediately, while the memory itself is freed at the end of
// the frame (raw pointers held in the current call stack stay valid until then).
#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace platform {

struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object() : life_(std::make_shared<LifeToken>()), serial_(++lastSerial_) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Read from the object itself (the token mirrors it for Refs): the frame asks this of every
    // object and component, and the token lives in another allocation.
    bool alive() const { return alive_; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }
    // Creation order: larger for every object made later (process-wide), so lists kept out of
    // order can still be sorted into the order things were made.
    unsigned long long serial() const { return serial_; }

protected:
    void MarkDead() {
        alive_ = false;
        life_->alive = false;
    }

private:
    std::shared_ptr<LifeToken> life_;
    unsigned long long serial_;
    static inline unsigned long long lastSerial_ = 0;
    bool alive_ = true;
};

// A weak, typed handle to a scene object or component. `if (ref)` tells whether the target is
// still in play; dereferencing a gone Ref is a bug (asserted in debug builds).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: implicit, like a pointer
    Ref(T* target) : ptr_(target), life_(target ? target->lifeToken() : nullptr) {}  // NOLINT
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : ptr_(other.get()), life_(other.get() ? other.get()->lifeToken() : nullptr) {}  // NOLINT

    // The target, or nullptr when it is gone (or was never set).
    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    bool alive() const { return get() != nullptr; }
    explicit operator bool() const { return alive(); }
    T* operator->() const {
        assert(alive() && "dereferencing a Ref whose target is gone");
        return get();
    }
    T& operator*() const {
        assert(alive() && "dereferencing a Ref whose target is gone");
        return *get();
    }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }
    // Two Refs are equal when they name the same live target, or are both gone.
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> life_;
};

}  // namespace platform

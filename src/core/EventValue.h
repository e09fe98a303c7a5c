#pragma once
// One value carried by an event: nothing, a whole number, or a position holder (a scene object
// whose placement the listener reads). A whole number comes back exactly as it was sent; other
// number types are refused at compile time so that nothing is silently rounded on the way.
#include "platform/math/Vector2.h"
#include "platform/scene/Object.h"

#include <cstddef>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

class EventValue {
public:
    EventValue() = default;
    EventValue(std::nullptr_t) {}             // NOLINT: no value
    EventValue(int value) : value_(value) {}  // NOLINT: implicit, events are sent with plain numbers
    EventValue(platform::GameObject* holder);  // NOLINT
    EventValue(platform::Transform* holder);   // NOLINT: the transform's object holds the position
    EventValue(platform::Transform& holder);   // NOLINT
    EventValue(const platform::Ref<platform::GameObject>& holder) : value_(holder) {}  // NOLINT
    template <class T>
        requires(std::is_arithmetic_v<T> && !std::is_same_v<T, int>)
    EventValue(T) = delete;

    bool isNone() const { return std::holds_alternative<std::monostate>(value_); }
    bool isInt() const { return std::holds_alternative<int>(value_); }
    bool isHolder() const { return std::holds_alternative<platform::Ref<platform::GameObject>>(value_); }

    // The whole number, or nothing when the value is not one.
    std::optional<int> asInt() const;
    // The position holder while it is still in play, else nullptr.
    platform::GameObject* holder() const;
    // The holder's world position while it is still in play.
    std::optional<platform::Vector3> position() const;
    // Decimal text of a whole number; "" for anything else.
    std::string ToString() const;

private:
    std::variant<std::monostate, int, platform::Ref<platform::GameObject>> value_;
};

/*
 * Wraps scene objects as event payloads and reads payloads back, giving an empty result when the
 * value is of another kind.
 */
#include "core/EventValue.h"

#include "platform/scene/GameObject.h"

EventValue::EventValue(platform::GameObject* holder) : value_(platform::Ref<platform::GameObject>(holder)) {}
// A null transform still stores a holder, only an empty one, so isHolder() is true although no
// object was given.
EventValue::EventValue(platform::Transform* holder)
    : value_(platform::Ref<platform::GameObject>(holder ? &holder->gameObject() : nullptr)) {}
EventValue::EventValue(platform::Transform& holder) : value_(platform::Ref<platform::GameObject>(&holder.gameObject())) {}

std::optional<int> EventValue::asInt() const {
    if (const int* v = std::get_if<int>(&value_)) return *v;
    return std::nullopt;
}

platform::GameObject* EventValue::holder() const {
    if (const auto* ref = std::get_if<platform::Ref<platform::GameObject>>(&value_)) return ref->get();
    return nullptr;
}

// Read at the moment of the call, so a moving object gives its present place, not the one it had
// when the event was sent.
std::optional<platform::Vector3> EventValue::position() const {
    if (platform::GameObject* object = holder()) return object->transform().position();
    return std::nullopt;
}

std::string EventValue::ToString() const {
    if (const int* v = std::get_if<int>(&value_)) return std::to_string(*v);
    return {};
}

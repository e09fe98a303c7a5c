#pragma once
// The single-instance base for components that live for the whole process (the app, its services,
// the save controller, the audio player). The first T created becomes `Instance()` and its object
// survives scene loads; a second T destroys its own object. `Instance()` creates one on demand.
// Once an instance has been destroyed (at quit), Instance() returns nullptr and logs why.
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/util/Log.h"

#include <string>
#include <typeinfo>

namespace platform {

std::string ReadableTypeName(const std::type_info& type);

template <class T>
class Persistent : public Component {
public:
    static T* Instance() {
        if (s_applicationIsQuitting) {
            Log::Error("{} [Singleton] is already destroyed. Returning null. Please check HasInstance first "
                       "before accessing instance in destructor.",
                       ReadableTypeName(typeid(T)));
            return nullptr;
        }
        if (T* live = s_instance.get()) return live;
        if (T* found = Engine::Current().template FindObjectOfType<T>()) {
            Adopt(found);
            return found;
        }
        GameObject* object = GameObject::Create(ReadableTypeName(typeid(T)));
        T* created = object->AddComponent<T>();
        // Inside a scene build or a template, Awake (and with it BeforeAwake) waits for the end of
        // the build; the instance is still this one, and callers get it now.
        if (created && !s_instance) Adopt(created);
        return s_instance.get();
    }
    static bool HasInstance() { return s_instance.alive(); }
    static bool IsDestroyed() { return !HasInstance(); }

protected:
    bool BeforeAwake() override {
        if (T* live = s_instance.get(); live && live != static_cast<T*>(this)) {
            Destroy(&this->gameObject());
            return false;
        }
        Adopt(static_cast<T*>(this));
        return true;
    }

private:
    static void Adopt(T* instance) {
        bool first = !s_registered;
        s_instance = Ref<T>(instance);
        DontDestroyOnLoad(&instance->gameObject());
        if (first) {
            s_registered = true;
            // A new engine (a new test, a restart) starts with no instance and no quitting flag.
            Engine::Current().AddTeardown([] {
                s_instance.reset();
                s_applicationIsQuitting = false;
                s_registered = false;
            });
        }
    }

protected:
    // The instance going away (destroyed, or the app quitting) marks the app as quitting.
    void AfterDestroy() override {
        if (s_instance.get() == static_cast<T*>(this)) {
            s_instance.reset();
            s_applicationIsQuitting = true;
        }
    }

private:
    static inline Ref<T> s_instance;
    static inline bool s_applicationIsQuitting = false;
    static inline bool s_registered = false;
};

}  // namespace platform

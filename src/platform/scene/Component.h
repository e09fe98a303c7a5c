#pragma once
// Base of every piece of behaviour on a scene object.
//
// Lifecycle, in the order the engine calls the hooks (see Engine.h for one whole frame):
//   Awake        once, when the component is created on an active object (or, on an inactive one,
//                when the object first becomes active). Objects built from a template or by a scene
//                builder get their Awake after the whole template or scene is built, so configured
//                values are already set.
//   OnEnable     after Awake, and each time the component or its object becomes active again.
//   Start        once, before the first Update, at the beginning of the frame after it became active.
//   Update       every frame while enabled and active; LateUpdate after physics.
//   OnDisable    when disabled, deactivated or destroyed (if it was enabled).
//   OnDestroy    when it or its object is destroyed (only if it was awoken).
// OnTriggerEnter2D runs after the physics step when a collider of this object begins to touch
// another. Overrides never need to call the base.
//
// Scheduled calls (Invoke) and routines (StartRoutine) belong to the component: destroying it
// cancels both; deactivating its object stops its routines (scheduled calls keep their time).
#include "platform/scene/Object.h"
#include "platform/time/Routine.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

class GameObject;
class Transform;
class Collider2D;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    // Its OnEnable has run without a matching OnDisable: what engine modules' lists follow
    // (EngineModule::OnComponentEnabled). False inside a build until the build's end wakes it.
    bool inPlay() const { return enableCalled_; }

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T, class... Args> T* AddComponent(Args&&... args);

    // ---- scheduled named calls (scaled game time) -------------------------------------------
    void Invoke(const std::string& name, float delay, std::function<void()> call);
    void InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> call);
    // Cancels every pending call of that name on this component; other names are untouched.
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;

    // ---- routines (coroutines with Wait / NextFrame) ----------------------------------------
    // Runs the routine at once up to its first wait, then steps it each frame after the
    // scheduled calls. The id can stop it again.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // ---- lifecycle hooks ----------------------------------------------------------------------
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The engine's versions only note that the component has none of its own, so that the frame
    // stops calling it (most components have no Update or LateUpdate). An override therefore never
    // calls them.
    virtual void Update() { noUpdate_ = true; }
    virtual void LateUpdate() { noLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

protected:
    // Engine-side hook that runs before Awake; returning false cancels the component's creation
    // (used by single-instance bases to refuse a second instance).
    virtual bool BeforeAwake() { return true; }
    // Engine-side hook that runs right after OnDestroy.
    virtual void AfterDestroy() {}

private:
    friend class GameObject;
    friend class Engine;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable yet
    bool destroyed_ = false;
    bool noUpdate_ = false;      // Update is the engine's own (found on the first call)
    bool noLateUpdate_ = false;  // the same for LateUpdate
    bool scheduledCalls_ = false;  // it has scheduled a call (Invoke) at some time
    bool startedRoutines_ = false;  // it has started a routine at some time
};

}  // namespace platform

// GameObject.h defines the template members above (it needs the whole Component class first).
#include "platform/scene/GameObject.h"

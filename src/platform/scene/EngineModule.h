#pragma once
// A part of the engine that takes its turn in the frame (input, tweens, physics, rendering …).
// Modules are created on first use through Engine::Module<M>() and live as long as the engine.
namespace platform {

class Component;
class Engine;
class GameObject;

class EngineModule {
public:
    virtual ~EngineModule() = default;
    // Step 1: platform events into input and gestures.
    virtual void PollEvents() {}
    // Step 4, after scheduled calls and routines.
    virtual void StepTweens() {}
    // Step 5, with the scaled delta time of the frame.
    virtual void StepPhysics(float /*deltaTime*/) {}
    // Step 8; not called headless.
    virtual void Render() {}
    // The object has just been taken out of play (destroyed); drop everything that refers to it.
    virtual void OnObjectDestroyed(GameObject& /*object*/) {}
    // The object's active state in the hierarchy changed.
    virtual void OnObjectActiveChanged(GameObject& /*object*/, bool /*active*/) {}
    // The component starts or stops being in play: runs just before its OnEnable (enabled true)
    // and just before its OnDisable (false, also when it is destroyed), so modules can keep lists
    // of the components they serve instead of searching every object each frame.
    virtual void OnComponentEnabled(Component& /*component*/, bool /*enabled*/) {}
};

}  // namespace platform

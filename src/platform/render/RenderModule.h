#pragma once
// Step 8 of the frame: clears the screen, draws the world through the main camera, then the
// overlay passes (the interface canvases) in the order they were added, then presents. Not run
// headless (the engine skips step 8), but RenderFrame can draw a frame on any Graphics.
//
// The world pass draws every enabled WorldDrawable component of every active object, ordered as
// WorldDrawable.h describes (sorting order, then larger z further back, then creation order).
// The drawables are kept in a list as they are enabled and disabled (OnComponentEnabled), so a
// frame sorts only what it draws and never searches the scene.
#include "platform/scene/EngineModule.h"
#include "platform/math/Vector2.h"

#include <functional>
#include <vector>

namespace platform {

class Camera;
class Component;
class Engine;
class Graphics;
class WorldDrawable;

class RenderModule : public EngineModule {
public:
    explicit RenderModule(Engine& engine);

    void Render() override;
    void OnComponentEnabled(Component& component, bool enabled) override;
    // Draws one whole frame (without presenting it) on this graphics.
    void RenderFrame(Graphics& graphics);
    // The world drawables of the frame, in draw order (the list is reused by the next call).
    const std::vector<WorldDrawable*>& CollectWorld();
    // How many drawables are in play (enabled on active objects), drawn in the world or not.
    size_t drawableCount() const { return drawables_.size(); }

    // Returns an id for RemoveOverlayPass.
    int AddOverlayPass(std::function<void(Graphics&)> pass);
    void RemoveOverlayPass(int id);
    // Called at the end of Render to show the frame (the window sets it).
    void SetPresent(std::function<void()> present) { present_ = std::move(present); }
    // Called before drawing (the window starts its frame and its caches' frame here).
    void SetBeginFrame(std::function<void()> begin) { begin_ = std::move(begin); }

    // Drawn behind the world when no camera says otherwise.
    Color clearColor = Color::Hex(0x14101c);

private:
    struct Entry {
        WorldDrawable* drawable;
        Component* component;
    };
    struct Item {
        WorldDrawable* drawable;
        int order;
        float depth;
        unsigned long long object, component;  // creation order, for equal keys
    };
    void Track(Component& component, bool inPlay);

    std::vector<Entry> drawables_;  // unordered; removal swaps the last in (WorldDrawable::drawSlot_)
    std::vector<Item> items_;                                // per frame, reused
    std::vector<WorldDrawable*> ordered_;                    // per frame, reused
    std::vector<int> passIds_;                               // per frame, reused
    struct Pass {
        int id;
        std::function<void(Graphics&)> draw;
    };
    std::vector<Pass> passes_;
    int nextPass_ = 1;
    std::function<void()> present_;
    std::function<void()> begin_;
};

}  // namespace platform

#pragma once
// What the render module draws in the world pass: any enabled component on an active object that
// also implements this interface (SpriteRenderer, SkeletonAnimation …).
//
// Draw order: ascending SortingOrder(); within one sorting order, larger depth (the transform's
// z) first, so a larger z lies further back; equal keys keep creation order. The game sets
// z = y / 10 on characters so that those higher on the map are drawn behind those lower down.
namespace platform {

class Camera;
class Graphics;

class WorldDrawable {
public:
    virtual ~WorldDrawable() = default;
    virtual int SortingOrder() const = 0;
    virtual float Depth() const = 0;
    virtual void Draw(Graphics& graphics, const Camera& camera) = 0;
    // False for a drawable that some widget draws inside its own rectangle instead.
    virtual bool DrawnInWorld() const { return true; }

private:
    friend class RenderModule;
    // Its index in the render module's list while it is in play, -1 otherwise: enabling and
    // disabling a drawable look nothing up and allocate nothing.
    int drawSlot_ = -1;
};

}  // namespace platform

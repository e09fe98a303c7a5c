#pragma once
// An interface element that shows a character animation inside its rectangle (the heroes of the
// roster and the pre-battle window). It wraps a SkeletonAnimation on the same object, which keeps
// the animation logic (timing, loops, completion notices) and is drawn here instead of in the
// world: the character is fitted into the element's rectangle, standing on its bottom edge.
//
// The wrapped animator is created on first use, so a template may set data, skin and animation
// right after adding the widget. Its colour and the widget's colour (and the alpha of the canvas
// groups above) multiply. Disabling the widget pauses the animation; destroying it removes the
// animator it made.
#include "platform/ui/Graphic.h"

#include <functional>
#include <string>

namespace platform {

class SkeletonAnimation;

class SkeletonGraphic : public Graphic {
public:
    void SetSkeletonData(const std::string& path);
    void SetSkin(const std::string& skin);
    // Plays `name` on track 0 from its start ("idle", "move_B" …).
    void SetAnimation(int track, const std::string& name, bool loop);
    // The animation playing ("" when none).
    const std::string& AnimationName();
    // Called with the animation's name when a non-looping one ends and at every loop end of a
    // looping one; returns an id for RemoveOnComplete (see SkeletonAnimation::OnComplete).
    int OnComplete(std::function<void(const std::string&)> listener);
    void RemoveOnComplete(int id);

    // The wrapped animator, for its other settings (flipX, timeScale, unscaledTime, shadow …);
    // nullptr once the object is gone.
    SkeletonAnimation* skeleton();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Draw(Graphics& g, RectF screenRect, float alpha) override;

private:
    Ref<SkeletonAnimation> skeleton_;
    bool ownsSkeleton_ = false;
};

}  // namespace platform

#pragma once
// The look of a character, hero or enemy: plays the walk animation of its facing on its skeletal
// animation and runs the three-second fade-in of an enemy entering the stage. It sits on the
// character's graphic object (the first child of the character) next to the SkeletonAnimation.
//
// It also keeps the drawing order of characters: after everything has moved in a frame it sets its
// object's depth to y / 10, so a character higher up the map is drawn behind one lower down.
#include "platform/render/SkeletonAnimation.h"
#include "platform/scene/Component.h"
#include "platform/time/Routine.h"

#include <string>

class GraphicController : public platform::Component {
public:
    static constexpr float kDepthPerUnit = 0.1f;

    float numberBlur = 0.25f;                            // the fade-in alpha
    platform::Ref<platform::SkeletonAnimation> skeleton;  // configured (else the one on this object)

    // Faces the character: 0 up ("move_C"), 1 down ("move_A"), 2 right ("move_B", mirrored),
    // 3 left ("move_B"). Any other index does nothing.
    void SetGraphic(int idDir);
    // Plays the animation on track 0 unless it is already the current one (then it keeps running).
    void SetAnim(const std::string& nameAnim, bool loop);
    // The fade-in: 30 steps of +0.025 alpha every 0.1 s from numberBlur, then fully opaque.
    void MakeBlur();

    void Awake() override;
    void LateUpdate() override;

private:
    platform::Routine RunBlur();
};

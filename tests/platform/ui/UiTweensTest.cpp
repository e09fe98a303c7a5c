/*
 * Drives the interface tweens through a stepped harness and checks where they end, when they
 * report completion and when they die. A table pairs each kind of tween with one function that
 * starts it and one that reads the value back, so two tests loop over the same rows with a new
 * harness and object per row. The last test follows a single anchor tween by hand through its
 * delay and the first half of its run.
 */
#include "platform/ui/UiTweens.h"

#include "platform/app/Harness.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace platform;

namespace {

// One kind of interface tween: makes its target on a fresh object, starts the tween towards
// `to`, and reads the tweened value back.
struct Kind {
    std::string name;
    float to;
    // Must run before `read`, and once per object: it adds the component that `read` then looks up
    // with GetComponent.
    std::function<Tween(GameObject*, float)> start;
    std::function<float(GameObject*)> read;
};

// Each row runs for 0.5 s, which the step counts below rely on. The AnchorPos row moves both axes,
// to {77.7, -77.7}, but only x is read back.
const Kind kKinds[] = {
    {"AnchorX", -340.f,
     [](GameObject* o, float to) { return UiTween::AnchorX(o->AddComponent<RectTransform>(), to, 0.5f); },
     [](GameObject* o) { return o->GetComponent<RectTransform>()->anchoredPosition.x; }},
    {"AnchorY", 1250.f,
     [](GameObject* o, float to) { return UiTween::AnchorY(o->AddComponent<RectTransform>(), to, 0.5f); },
     [](GameObject* o) { return o->GetComponent<RectTransform>()->anchoredPosition.y; }},
    {"AnchorPos", 77.7f,
     [](GameObject* o, float to) { return UiTween::AnchorPos(o->AddComponent<RectTransform>(), {to, -to}, 0.5f); },
     [](GameObject* o) { return o->GetComponent<RectTransform>()->anchoredPosition.x; }},
    {"Fade(Image)", 0.3f, [](GameObject* o, float to) { return UiTween::Fade(o->AddComponent<Image>(), to, 0.5f); },
     [](GameObject* o) { return o->GetComponent<Image>()->color.a; }},
    {"Fade(CanvasGroup)", 0.f,
     [](GameObject* o, float to) { return UiTween::Fade(o->AddComponent<CanvasGroup>(), to, 0.5f); },
     [](GameObject* o) { return o->GetComponent<CanvasGroup>()->alpha; }},
    {"Fade(SpriteRenderer)", 0.7f,
     [](GameObject* o, float to) { return UiTween::Fade(o->AddComponent<SpriteRenderer>(), to, 0.5f); },
     [](GameObject* o) { return o->GetComponent<SpriteRenderer>()->color.a; }},
    {"Fade(SkeletonAnimation)", 0.1f,
     [](GameObject* o, float to) { return UiTween::Fade(o->AddComponent<SkeletonAnimation>(), to, 0.5f); },
     [](GameObject* o) { return o->GetComponent<SkeletonAnimation>()->color.a; }},
};

}  // namespace

TEST(UiTween, EachEndsExactlyOnItsEndValueAndCallsItsCompletion) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        Harness harness;
        GameObject* object = GameObject::Create("target");
        int completions = 0;
        // OutBack overshoots the end value and comes back, so ending exactly on it cannot be taken
        // for granted.
        Tween tween = kind.start(object, kind.to).Ease(Ease::OutBack).OnComplete([&] { ++completions; });
        harness.Step(15);
        EXPECT_NE(kind.read(object), kind.to);
        // 15 + 15 steps at 60 a second make up the whole 0.5 s. The comparison after them is
        // exact, with no tolerance, even for values such as 0.3 that a float cannot hold
        // precisely.
        harness.Step(15);
        EXPECT_EQ(kind.read(object), kind.to);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST(UiTween, EachDiesWithItsTargetWithoutWritingOrCompleting) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        Harness harness;
        GameObject* object = GameObject::Create("target");
        int completions = 0;
        Tween tween = kind.start(object, kind.to).OnComplete([&] { ++completions; });
        harness.Step(10);
        Destroy(object);
        // No step comes between Destroy and this check, so the tween has to die during the call
        // and not at the next update.
        EXPECT_FALSE(tween.IsActive());
        // A full second, well past the 20 steps the tween had left, so a completion still pending
        // would show up here.
        harness.Step(60);
        EXPECT_EQ(completions, 0);
    }
}

TEST(UiTween, TheStartValueIsReadWhenTheTweenStartsAfterItsDelay) {
    Harness harness;
    auto* rect = GameObject::Create("panel")->AddComponent<RectTransform>();
    rect->anchoredPosition = {0.f, 100.f};
    // The returned handle is dropped; the tween runs on without it. Linear easing makes the
    // expected midpoint plain arithmetic.
    UiTween::AnchorY(rect, 200.f, 1.f).Ease(Ease::Linear).Delay(0.5f);
    harness.Step(10);
    EXPECT_EQ(rect->anchoredPosition.y, 100.f);  // waiting out the delay
    rect->anchoredPosition.y = 180.f;           // moved meanwhile: the tween starts from here
    harness.Step(50);                           // 0.5 s into the tween
    // 60 steps are 1 s, less the 0.5 s delay, so half of the run is done: 180 + (200 - 180) * 0.5
    // = 190. A start value read at creation would give 100 + 100 * 0.5 = 150.
    EXPECT_NEAR(rect->anchoredPosition.y, 190.f, 0.01f);
    // The cast selects the Graphic overload of Fade. A null target gives a tween equal to a
    // default-constructed one.
    EXPECT_EQ(UiTween::Fade(static_cast<Graphic*>(nullptr), 0.f, 1.f), Tween());
}

#pragma once
// The thin health bar over a character, hero or enemy. It is hidden until the character takes a
// hit and hides itself again 5 seconds after the latest one.
//
// The bar is drawn in the world, above the character: `barHP` is the object shown and hidden (a
// track and a fill sprite under it), `clipHP` the fill. The fill is a sprite scaled along x from
// the track's left end, tinted from green (full) through yellow to red (empty). Health above the
// maximum (a hero can be "healed" by a hit weaker than its armour) shows a full bar.
//
// The 5 seconds are counted down in scaled time, renewed by every hit (renewing a count costs
// nothing where cancelling and scheduling a named call would allocate each time). The character's
// fighter, which shows the bar, ticks the count (CountDown) in its own Update while the bar is up,
// so the bar has no Update of its own and its object stays out of the frame's update walk.
#include "platform/render/PreparedArt.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

class BarHpController : public platform::Component {
public:
    static constexpr float kShowSeconds = 5.f;
    static constexpr int kSortingOrder = 10;  // above characters, effects and projectiles

    // Where a bar sits and how large it is, in world units.
    struct Shape {
        float heightAbove = 0.8f;  // the bar's centre above the character's position
        float width = 0.85f;
        float height = 0.11f;
    };
    // Builds a hidden bar under `character` (an object "HpBar" with its track and fill sprites)
    // and returns its controller: the one look heroes and enemies share.
    static BarHpController* Build(platform::GameObject& character, const Shape& shape);
    // What Build's bar draws, for a scene's loading to prepare.
    static void AddArt(const Shape& shape, platform::PreparedArt& art);

    float HpMax = 0.f;
    platform::Ref<platform::GameObject> barHP;        // configured: shown and hidden
    platform::Ref<platform::SpriteRenderer> clipHP;   // configured: the fill
    float fillWidth = 1.f;                            // configured: world width of a full fill

    void SetHpMax(float hpMax);
    void SetClipHp(float currentHP);
    // Shows the bar for kShowSeconds from now; whoever shows it ticks CountDown every frame after.
    void ShowBar();
    void HideBarHP();
    // One frame of the count: hides the bar when its time is up. Returns whether it is still
    // counting (false once hidden, also when it never showed).
    bool CountDown(float deltaTime);

    // What the bar shows now, 0 … 1.
    float fillAmount() const { return fill_; }
    bool shown() const;

    void Awake() override;

private:
    float fill_ = 1.f;
    float hideIn_ = 0.f;  // seconds until the shown bar hides
};

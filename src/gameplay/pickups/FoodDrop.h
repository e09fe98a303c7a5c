#pragma once
// One item lying on the field where an enemy died: a coin piece, hero food or a power-up. It
// blinks from its fifth second and is gone after its tenth (unless it was dropped after the stage
// was won: then it stays until picked up); a coin flies to the leader while the magnet is on, the
// faster the closer it gets. The leader's contact rules (HeroesTrigger) pick it up: coins and hero
// food are destroyed there at once, a power-up plays its pickup animation (AfterTrigger) first.
//
// Configured on the drop templates: isGold (a coin the magnet pulls), graphicDrop (the pictures;
// the first carries the sprite, or for hero food the hero's skeletal animation). The drop
// controller sets transLeader when it drops the item.
#include "platform/math/Vector2.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

#include <vector>

class PulseEffect;

class FoodDrop : public platform::Component {
public:
    static constexpr const char* kDestroyObject = "DestroyObject";
    static constexpr float kFlickerAfter = 5.f;   // seconds until the blinking starts
    static constexpr float kLifetime = 10.f;      // seconds until an item not picked up is gone
    static constexpr float kFlickerStep = 0.2f;   // seconds hidden, then seconds shown
    static constexpr float kMagnetPull = 12.f;    // speed = kMagnetPull / distance + kMagnetBase
    static constexpr float kMagnetBase = 2.f;
    static constexpr int kPickupSortingOrder = 10;
    static constexpr float kPickupFade = 0.2f;
    static constexpr float kPickupScale = 2.5f;
    static constexpr float kPickupScaleTime = 0.25f;
    static constexpr const char* kHeroSkin = "set 0";
    static constexpr float kHeroHeight = 1.3f;  // the hero hero food shows

    int idHeroDrop = 0;
    float speed = kMagnetBase;
    bool isHeroFood = false;
    bool isGold = false;                                        // configured
    std::vector<platform::Ref<platform::GameObject>> graphicDrop;  // configured
    platform::Ref<platform::GameObject> transLeader;

    void Start() override;
    void Update() override;

    // Hides every picture, and shows them again. The blinking steps between the two every 0.2 s
    // from the fifth second, counted by the drop's own age rather than by scheduled calls: the
    // field may hold hundreds of coins, and a scheduled call costs an allocation.
    void Flicker();
    void Flicker2();
    bool hidden() const { return hidden_; }
    // Hero food: the first picture shows hero idHr ("SkeletonHero/<idHr>", skin "set 0").
    void SetSkeletonHero(int idHr);
    // A power-up was picked up: no more blinking, no more contacts; the picture pops and fades,
    // then the item is gone.
    void AfterTrigger();
    // Gone; an uneaten hero food says so ("HeroFood").
    void DestroyObject();

    // The pull speed at `distance` from the leader.
    static float MagnetSpeed(float distance) { return kMagnetPull / distance + kMagnetBase; }

private:
    // Pictures are hidden by their alpha, not by deactivating them (which would make the engine
    // re-list their drawables at every blink).
    void ShowGraphics(bool shown);
    void Blink(float deltaTime);
    // What carries a picture's alpha (found once, at Start: a blink must not search the object's
    // components): a breathing glow's resting alpha, else the sprite's, else the skeleton's colour;
    // none of them: the picture is shown and hidden by deactivating it.
    struct Picture {
        platform::Ref<PulseEffect> pulse;
        platform::Ref<platform::SpriteRenderer> sprite;
        platform::Ref<platform::SkeletonAnimation> skeleton;
        float* alpha() const;
    };
    void FindPictures();
    std::vector<Picture> pictures_;  // by index of graphicDrop
    std::vector<float> restAlpha_;
    float age_ = 0.f;
    bool hidden_ = false;
    bool picked_ = false;
};

#pragma once
// A picture in the world, by resource path ("EffectGamePlay/Effect_Hp"). Drawn centred on the
// transform, rotated by its world rotation and scaled by its lossy scale (a negative x scale
// mirrors it like flipX). Its size in world units is `size` when set, else the art's own size at
// 100 SVG units per world unit.
#include "platform/render/Graphics.h"
#include "platform/render/WorldDrawable.h"
#include "platform/scene/Component.h"

#include <string>

namespace platform {

class SpriteRenderer : public Component, public WorldDrawable {
public:
    static constexpr float kSvgUnitsPerWorldUnit = 100.f;

    std::string sprite;
    Color color = Color::white();
    bool flipX = false;
    int sortingOrder = 0;
    Vector2 size{};  // world units; zero: from the art
    std::string skin;

    SpriteRenderer() = default;
    explicit SpriteRenderer(std::string spritePath) : sprite(std::move(spritePath)) {}

    // The size drawn before the transform's scale, in world units (art sizes from `graphics`,
    // Graphics::Current() when not given).
    Vector2 WorldSize() const { return WorldSize(Graphics::Current()); }
    Vector2 WorldSize(Graphics& graphics) const;
    // Whether any part of it is in the main camera's view (false when there is no camera).
    bool isVisible() const;

    int SortingOrder() const override { return sortingOrder; }
    float Depth() const override;
    void Draw(Graphics& graphics, const Camera& camera) override;
};

}  // namespace platform

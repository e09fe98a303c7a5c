#pragma once
// The orthographic world camera. World units, y up; the camera looks at its transform's x, y.
// `orthographicSize` is half of the visible height (11.5 in portrait, for the 1080 × 1920
// reference); the visible width follows the screen's aspect, so a wider window shows more of the
// world from side to side and nothing is ever stretched. Screen points are pixels, origin top
// left, y down, of the screen being drawn (Graphics::Current() unless one is given).
#include "platform/render/Graphics.h"
#include "platform/scene/Component.h"

namespace platform {

class Camera : public Component {
public:
    static constexpr float kPortraitSize = 11.5f;

    float orthographicSize = kPortraitSize;
    Color backgroundColor = Color::Hex(0x14101c);
    // Added to the camera's position when the world is drawn (CameraShake moves it); world units.
    Vector2 shakeOffset{};

    // The camera the world is drawn with: the first enabled one on an object tagged "MainCamera",
    // else the first enabled one; nullptr when there is none.
    static Camera* main();

    float PixelsPerUnit(Vector2 screen) const { return screen.y / (2.f * orthographicSize); }
    // Half the visible width and height in world units.
    Vector2 HalfExtents(Vector2 screen) const;
    Vector2 HalfExtents() const { return HalfExtents(Graphics::Current().screenSize()); }

    Vector2 WorldToScreenPoint(Vector3 world, Vector2 screen) const;
    Vector3 ScreenToWorldPoint(Vector2 point, Vector2 screen) const;  // z = the camera's z
    Vector2 WorldToScreenPoint(Vector3 world) const { return WorldToScreenPoint(world, Graphics::Current().screenSize()); }
    Vector3 ScreenToWorldPoint(Vector2 point) const { return ScreenToWorldPoint(point, Graphics::Current().screenSize()); }

    // Whether any part of a world rectangle (centre, half size) is on screen.
    bool IsVisible(Vector2 center, Vector2 halfSize, Vector2 screen) const;
    bool IsVisible(Vector2 center, Vector2 halfSize) const { return IsVisible(center, halfSize, Graphics::Current().screenSize()); }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform

/*
 * Turns a sprite's world placement into one ArtDraw in screen pixels for Graphics::DrawArt. Draw
 * takes the size from WorldSize, multiplies it by the lossy scale and the camera's pixels per
 * unit, and leaves early for whatever is transparent, tiny or off screen. isVisible makes a
 * similar test in world units against the main camera.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"

#include <cmath>

namespace platform {

Vector2 SpriteRenderer::WorldSize(Graphics& graphics) const {
    // Both sides must be positive for `size` to count: {2, 0} falls through to the art, where 250
    // × 100 units become 2.5 × 1.
    if (size.x > 0.f && size.y > 0.f) return size;
    Vector2 art = graphics.ArtSize(sprite);
    return art / kSvgUnitsPerWorldUnit;
}

float SpriteRenderer::Depth() const { return transform().position().z; }

bool SpriteRenderer::isVisible() const {
    const Camera* camera = Camera::main();
    if (!camera) return false;
    Vector3 scale = transform().lossyScale();
    Vector2 half = WorldSize() * 0.5f;
    // Rotation can only reach as far as the half diagonal.
    float reach = std::hypot(half.x * scale.x, half.y * scale.y);
    return camera->IsVisible(transform().position(), {reach, reach});
}

void SpriteRenderer::Draw(Graphics& graphics, const Camera& camera) {
    if (sprite.empty() || color.a <= 0.f) return;
    Vector2 screen = graphics.screenSize();
    float ppu = camera.PixelsPerUnit(screen);
    Vector3 scale = transform().lossyScale();
    Vector2 world = WorldSize(graphics);
    float w = world.x * std::abs(scale.x) * ppu, h = world.y * std::abs(scale.y) * ppu;
    // A zero scale on either axis also ends here.
    if (w < 0.5f || h < 0.5f) return;
    Vector2 c = camera.WorldToScreenPoint(transform().position(), screen);
    // Cheap cull against the screen, generous enough for any rotation.
    float reach = std::hypot(w, h) * 0.5f;
    if (c.x + reach < 0.f || c.y + reach < 0.f || c.x - reach > screen.x || c.y - reach > screen.y) return;
    ArtDraw draw;
    draw.dest = {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
    draw.tint = color;
    draw.rotation = transform().rotation();
    // Two mirrors cancel out: flipX together with a negative x scale draws the picture unmirrored.
    draw.flipX = flipX != (scale.x < 0.f);
    draw.skin = skin;
    if (scale.y < 0.f) draw.rotation += 180.f, draw.flipX = !draw.flipX;  // a y mirror is an x mirror turned half round
    graphics.DrawArt(sprite, draw);
}

}  // namespace platform

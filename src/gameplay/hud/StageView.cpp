#include "gameplay/hud/StageView.h"

#include "gameplay/common/MovePart.h"
#include "gameplay/heroes/SwipeHeroes.h"
#include "gameplay/hud/GamePlayScene.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraFollow.h"
#include "platform/render/Graphics.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <vector>

using platform::Vector2;

float StageView::OrthographicSize(Vector2 screen) {
    if (screen.x <= 0.f || screen.y <= 0.f) return platform::Camera::kPortraitSize;
    float aspect = screen.x / screen.y;
    return std::min(platform::Camera::kPortraitSize, (GamePlayScene::kFieldHalf + kWallShown) / aspect);
}

void StageView::Awake() {
    Fit();
    // The stage is drawn once right after it is built, before anything in it has run (no chain,
    // the camera not on it yet): that frame is not shown.
    platform::Graphics::Current().HoldNextFrame();
}

void StageView::Update() {
    // Fitting measures the HUD bar through the interface's layout, which costs more than the rest
    // of a headless stage frame's own work: only when the screen changed (and while that settles).
    Vector2 screen = platform::Graphics::Current().screenSize();
    platform::PixelRect safeArea = platform::Screen::safeArea();
    if (screen.x != fittedScreen_.x || screen.y != fittedScreen_.y || !(safeArea == fittedSafeArea_)) {
        fittedScreen_ = screen;
        fittedSafeArea_ = safeArea;
        refitFrames_ = kSettleFrames;
    }
    if (refitFrames_ > 0) {
        --refitFrames_;
        Fit();
    }
    // The chain is built when the stage first runs; look at its leader from the first frame on.
    // Its heroes are drawn from the next frame, so this one is not shown: the stage appears with
    // its chain.
    if (!snapped_ && follow && follow->CurrentTarget()) {
        const MovePart* leader = chain ? chain->Leader() : nullptr;
        startLook_ = leader && &leader->gameObject() == follow->CurrentTarget();
        if (startLook_) leaderStart_ = leader->position();
        follow->Snap();
        snapped_ = true;
        platform::Graphics::Current().HoldNextFrame();
    }
    if (startLook_) {
        const MovePart* leader = chain ? chain->Leader() : nullptr;
        if (!leader || !follow || &leader->gameObject() != follow->CurrentTarget() ||
            Vector2::Distance(leader->position(), leaderStart_) > 0.f) {
            EndStartLook();
        } else {
            // Looked at again every frame while the chain stands: the HUD's measure settles over
            // the first frames, and a stage that opens halted does not ease the camera.
            follow->offset = {0.f, StartLook()};
            follow->Snap();
            PlaceReadyBoard();
        }
    }
}

// The board's own place (below the leader), unless it would cover a hero of the standing chain:
// then beside the chain, at the middle of the view's height (above the skill button and the arrow
// pad), on the left unless only the right has room for it, as wide as that room allows. Where
// neither side has room even for the narrowest board, it stays in its place, see-through.
void StageView::PlaceReadyBoard() {
    platform::RectTransform* area = readyBoard ? readyBoard->parentRect() : nullptr;
    auto* look = readyBoard ? readyBoard->GetComponent<platform::Image>() : nullptr;
    if (!chain || !area || !camera || !look) return;
    if (!readyPlaced_) {
        readyAt_ = readyBoard->anchoredPosition;
        readyAlpha_ = look->color.a;
        readyPlaced_ = true;
    }
    const Vector2 screen = platform::Graphics::Current().screenSize();
    const float scale = platform::Canvas::ScaleFactor(screen);
    if (scale <= 0.f) return;
    const platform::RectF within = area->CanvasRect();
    const Vector2 offset = platform::Canvas::Offset(screen);
    // A world place as the board's anchored position (canvas units from the middle of its area).
    auto anchored = [&](Vector2 world) {
        const Vector2 p = camera->WorldToScreenPoint({world.x, world.y, 0.f}, screen);
        const Vector2 canvas{(p.x - offset.x) / scale, platform::Canvas::kReference.y - (p.y - offset.y) / scale};
        return canvas - Vector2{within.x + within.w * 0.5f, within.y + within.h * 0.5f};
    };
    // Every hero's picture as an anchored box: its lower left and upper right corners.
    struct Box {
        Vector2 low, high;
    };
    std::vector<Box> heroes;
    for (const auto& part : chain->listPart) {
        if (!part) continue;
        const Vector2 p = part->position();
        heroes.push_back({anchored(p - Vector2{kHeroAbove, kHeroAbove}), anchored(p + Vector2{kHeroAbove, kHeroAbove})});
    }
    if (heroes.empty()) return;
    auto clear = [&](Vector2 at, Vector2 size) {
        const Vector2 half = size * 0.5f;
        for (const Box& b : heroes)
            if (at.x - half.x < b.high.x && b.low.x < at.x + half.x && at.y - half.y < b.high.y && b.low.y < at.y + half.y)
                return false;
        return true;
    };
    const float wide = GamePlayScene::kReadyBoardWidth;
    Vector2 at = readyAt_;
    float width = wide;
    float alpha = readyAlpha_;
    if (!clear(readyAt_, {wide, GamePlayScene::LayOutReadyBoard(*readyBoard, wide)})) {
        float left = heroes.front().low.x, right = heroes.front().high.x;
        for (const Box& b : heroes) {
            left = std::min(left, b.low.x);
            right = std::max(right, b.high.x);
        }
        const float edge = within.w * 0.5f - kReadyGap;  // the board keeps this far inside its area
        const float roomLeft = left - kReadyGap + edge, roomRight = edge - (right + kReadyGap);
        const bool toLeft = roomLeft >= std::min(wide, roomRight);
        width = std::min(wide, toLeft ? roomLeft : roomRight);
        if (width >= GamePlayScene::kReadyBoardNarrowest) {
            at = {toLeft ? left - kReadyGap - width * 0.5f : right + kReadyGap + width * 0.5f, 0.f};
        } else {
            width = wide;
            alpha = kReadySeeThrough;
        }
    }
    GamePlayScene::LayOutReadyBoard(*readyBoard, width);
    readyBoard->anchoredPosition = at;
    look->color.a = alpha;
}

void StageView::EndStartLook() {
    startLook_ = false;
    if (follow) follow->offset = {};
}

float StageView::StartLook() const {
    const platform::Camera* eye = camera.get();
    if (!chain || !eye) return 0.f;
    const MovePart* leader = chain->Leader();
    if (!leader) return 0.f;
    float top = leader->position().y;
    for (const auto& part : chain->listPart)
        if (part) top = std::max(top, part->position().y);
    const float half = eye->orthographicSize;
    // The camera's centre that puts the last hero just under the HUD, and the highest one that
    // keeps the leader (its whole picture) in sight.
    const float needed = top + kHeroAbove + hudBelowTop_ - half;
    const float highest = leader->position().y - kHeroAbove + half;
    return std::max(0.f, std::min(needed, highest) - leader->position().y);
}

void StageView::Fit() {
    Vector2 screen = platform::Graphics::Current().screenSize();
    if (screen.x <= 0.f || screen.y <= 0.f) return;
    float ortho = OrthographicSize(screen);
    if (camera) camera->orthographicSize = ortho;
    float pixelsPerUnit = screen.y / (2.f * ortho);

    // The HUD bar's lower edge, in world units below the screen's top.
    float hudBelowTop = 0.f;
    if (hudBar) {
        platform::RectF bar = platform::Canvas::ToScreen(hudBar->CanvasRect(), screen);
        hudBelowTop = std::max(0.f, bar.y + bar.h) / pixelsPerUnit;
    }
    hudBelowTop_ = hudBelowTop;
    const float edge = GamePlayScene::kFieldHalf + kWallShown;
    if (follow) {
        follow->useBounds = true;
        follow->bounds = {-edge, -edge, 2.f * edge, 2.f * edge + hudBelowTop};
    }

    if (arrowPad) {
        float wallStrip = kWallShown * pixelsPerUnit / platform::Canvas::ScaleFactor(screen);  // canvas units
        float margin = wallStrip + kPadMargin;
        Vector2 half = arrowPad->sizeDelta * 0.5f;
        arrowPad->anchorMin = arrowPad->anchorMax = {1.f, 0.f};
        arrowPad->pivot = {0.5f, 0.5f};
        arrowPad->anchoredPosition = {-(margin + half.x), margin + half.y};
    }
}

#include "gameplay/hud/StageView.h"

#include "gameplay/common/MovePart.h"
#include "gameplay/heroes/SwipeHeroes.h"
#include "gameplay/hud/GamePlayScene.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraFollow.h"
#include "platform/render/Graphics.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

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
            KeepReadyBoardOverLeader();
        }
    }
}

// The board's own place, unless it would cover the leader: then its lower edge goes kReadyGap
// above the leader's head (over the chain behind it, for the moment the board shows).
void StageView::KeepReadyBoardOverLeader() {
    const MovePart* leader = chain ? chain->Leader() : nullptr;
    platform::RectTransform* area = readyBoard ? readyBoard->parentRect() : nullptr;
    if (!leader || !area || !camera) return;
    if (!readyPlaced_) {
        readyY_ = readyBoard->anchoredPosition.y;
        readyPlaced_ = true;
    }
    const Vector2 screen = platform::Graphics::Current().screenSize();
    const float scale = platform::Canvas::ScaleFactor(screen);
    if (scale <= 0.f) return;
    const platform::RectF within = area->CanvasRect();
    // A world height as the board's anchored y (canvas units from the middle of its area).
    auto anchored = [&](float worldY) {
        const Vector2 p = camera->WorldToScreenPoint({leader->position().x, worldY, 0.f}, screen);
        const float canvasY = platform::Canvas::kReference.y - (p.y - platform::Canvas::Offset(screen).y) / scale;
        return canvasY - (within.y + within.h * 0.5f);
    };
    const float head = anchored(leader->position().y + kHeroAbove);
    const float feet = anchored(leader->position().y - kHeroAbove);
    const float half = readyBoard->sizeDelta.y * 0.5f;
    const bool covers = readyY_ - half < head && feet < readyY_ + half;
    readyBoard->anchoredPosition.y = covers ? head + kReadyGap + half : readyY_;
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

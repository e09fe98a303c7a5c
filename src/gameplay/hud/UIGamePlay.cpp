#include "gameplay/hud/UIGamePlay.h"
#include "gameplay/hud/StageState.h"

#include "core/GameManager.h"
#include "gameplay/common/GraphicController.h"
#include "gameplay/enemies/EnemiesController.h"
#include "gameplay/heroes/SwipeHeroes.h"
#include "gameplay/pickups/EffectMap.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/i18n/Localization.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/scene/Resources.h"
#include "platform/time/Pause.h"
#include "platform/time/Time.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

using platform::Vector2;

// ---- creation ---------------------------------------------------------------------------------------

void UIGamePlay::Awake() {
    platform::Pause::ReleaseAll();  // the stage opens running
    StageState::Forget();
    GameManager::AllEnemies.clear();
    GameManager::speed = curSpeedHero;
    GameManager::isMagnet = false;
    GameManager::isWin = false;
    GameManager::isMSGamePlay = true;
    topKillStage = GameManager::topKillStage;
    listHeroStart = GameManager::listHeroBattle;
    countEnemiesDeath = 0;
    crrStage = GameManager::stage;
    if (!swipeHeroes) swipeHeroes = GetComponent<SwipeHeroes>();
    if (!effectMap) effectMap = GetComponent<EffectMap>();
    if (!cameraMain) cameraMain = platform::Camera::main();
    SetTextEnemiesDeath();
    SetBuffGamePlay();
    SetWidthHeight();
    CheckTopKiller();
    if (GameManager::tutorial != GameManager::kTutorialNotPlayed) StartReady();
}

// The music starts with the stage's first frame, once its source is awake too.
void UIGamePlay::Start() {
    checkSound();
    InstanceBG();
}

void UIGamePlay::OnApplicationQuit() { StageState::KeepAtQuit(); }

void UIGamePlay::SetBuffGamePlay() {
    for (int i = 0; i < GameManager::kBoosts; ++i) {
        bool bought = GameManager::idBuffGamePlay[static_cast<size_t>(i)] != 0;
        if (auto& icon = buffGamePlay[static_cast<size_t>(i)]) icon->SetActive(bought);
        if (bought && i == GameManager::kBoostSpeed) BuffSpeed();
    }
}

void UIGamePlay::BuffSpeed() {
    curSpeedHero = kBoostedSpeed;
    GameManager::speed = kBoostedSpeed;
}

void UIGamePlay::checkSound() {
    if (!AudioGamePlay) return;
    size_t index = static_cast<size_t>(std::max(crrStage, 0) % static_cast<int>(audioClip.size()));
    // A stage without the synthesiser's loops (headless tests) plays none.
    std::string name = fmt::format("music_stage_{}", index);
    if (!audioClip[index] && platform::AudioClip::IsRegistered(name)) audioClip[index] = platform::AudioClip::Find(name);
    if (AudioGamePlay->clip != audioClip[index]) {
        AudioGamePlay->clip = audioClip[index];
        if (AudioGamePlay->clip) AudioGamePlay->Play();
    }
    AudioGamePlay->mute = GameManager::key_music == 0;
}

std::string UIGamePlay::MapTitle(int stage) {
    std::string name = platform::Localization::Get("Map/Name_Map_" + std::string(GameManager::MapNameOfStage(stage)));
    return fmt::format("{} {}", name, GameManager::LapOfStage(stage));
}

// The map's background is always laid (a stage opened without the tutorial done would otherwise be
// black); its name only once the tutorial is done.
void UIGamePlay::InstanceBG() {
    if (GameManager::tutorial != GameManager::kTutorialNotPlayed && textNameMap) textNameMap->SetText(MapTitle(crrStage));
    if (!pointBG) return;
    std::string path = "UIGamePlay/BgGP_" + std::string(GameManager::MapNameOfStage(crrStage));
    if (platform::GameObject* bg = platform::Resources::Instantiate(path, &pointBG->transform())) {
        bg->transform().SetLocalPosition({0.f, 0.f, 0.f});
        bg->transform().SetLocalScale({1.f, 1.f, 1.f});
    }
}

// ---- counters ---------------------------------------------------------------------------------------

void UIGamePlay::SetTextIfChanged(platform::Text* text, int value, int& shown) {
    if (!text || value == shown) return;
    shown = value;
    text->SetText(std::to_string(value));
    ++textWrites;
}

void UIGamePlay::SetCountEnemiesDeath() {
    ++countEnemiesDeath;
    SetTextEnemiesDeath();
}

void UIGamePlay::SetTextEnemiesDeath() {
    SetTextIfChanged(textEnemiesDeath.get(), countEnemiesDeath + GameManager::killStage, shownKills_);
    float fill = maxEnemies > 0 ? static_cast<float>(countEnemiesDeath) / static_cast<float>(maxEnemies) : 0.f;
    bool reached = countEnemiesDeath >= maxEnemies && maxEnemies > 0;
    if (reached) fill = 1.f;
    // Once the win has started the bar shows the drain instead.
    if (clipEnemiesDeath && !GameManager::isWin) clipEnemiesDeath->fillAmount = fill;
    if (reached) Win();
}

void UIGamePlay::SetCountHero(int countHero) {
    if (textTotalHero) textTotalHero->SetText(fmt::format("{}/{}", countHero, GameManager::maxHeroBattle));
}

void UIGamePlay::SlowSpeed(int percent) {
    if (isLose || paused()) return;
    GameManager::speed = curSpeedHero - curSpeedHero * static_cast<float>(percent) / 100.f;
}

void UIGamePlay::AfterSlowSpeed() { GameManager::speed = isLose || paused() || isWin ? 0.f : curSpeedHero; }

// The record marker: where the run's best kills fall on this stage's kill bar. A record already
// passed before this stage (negative here) is hidden like one at 0: it has no place on the bar.
void UIGamePlay::CheckTopKiller() {
    maxKillStage = GameManager::KillTargetOfStage(crrStage);
    topKillStage -= GameManager::KillsBeforeStage(crrStage);
    if (!topEnemies) return;
    bool hidden = topKillStage <= 0 || topKillStage >= maxKillStage;
    topEnemies->gameObject().SetActive(!hidden);
    if (hidden) return;
    int x = topKillStage * kKillBarWidth / maxKillStage - kKillBarWidth / 2;
    topEnemies->anchoredPosition = {static_cast<float>(x), 0.f};
}

// ---- the edge marker --------------------------------------------------------------------------------

UIGamePlay::ScreenShape UIGamePlay::ShapeOf(Vector2 screen) {
    if (screen.x <= 0.f) return {};
    float r = std::round(screen.y / screen.x * 10.f) / 10.f;
    auto is = [r](float v) { return std::abs(r - v) < 0.01f; };
    if (is(1.3f)) return {640.f, 700.f, 7.5f};
    if (is(1.5f)) return {560.f, 700.f, 7.f};
    if (is(1.6f)) return {520.f, 700.f, 6.5f};
    if (is(2.0f)) return {480.f, 825.f, 5.5f};
    if (r > 2.0f) return {480.f, 1000.f, 4.f};
    return {};
}

// From the window being drawn; Update calls it again when the window changes shape.
void UIGamePlay::SetWidthHeight() {
    shapeScreen_ = platform::Graphics::Current().screenSize();
    ScreenShape shape = ShapeOf(shapeScreen_);
    widthCam = shape.widthCam;
    heightCam = shape.heightCam;
    distanceMaxCam = shape.distanceMaxCam;
}

Vector2 UIGamePlay::EdgeIconPosition(Vector2 leader, Vector2 target, const ScreenShape& s) {
    float dx = target.x - leader.x;
    float dy = target.y - leader.y;
    if (std::abs(dx) < s.distanceMaxCam)
        return {std::clamp(dx * kEdgeUnitsPerWorldUnit, -s.widthCam, s.widthCam),
                leader.y < target.y ? s.heightCam : -s.heightCam};
    return {leader.x < target.x ? s.widthCam : -s.widthCam,
            std::clamp(dy * kEdgeUnitsPerWorldUnit, -s.heightCam, s.heightCam)};
}

void UIGamePlay::CheckEnemiesInCamera() {
    isHave = false;
    for (const auto& enemy : GameManager::AllEnemies) {
        auto* controller = enemy ? enemy->GetComponent<EnemiesController>() : nullptr;
        GraphicController* graphic = controller ? controller->graphic.get() : nullptr;
        if (graphic && graphic->skeleton && graphic->skeleton->isVisible()) {
            isHave = true;
            if (iconEnemyHide) iconEnemyHide->gameObject().SetActive(false);
            return;
        }
    }
}

void UIGamePlay::SetShowHideEnemiesIcon() {
    const platform::GameObject* target = nullptr;
    for (const auto& enemy : GameManager::AllEnemies)
        if (enemy) {
            target = enemy.get();
            break;
        }
    // With no enemy left there is nothing to point at (the marker would point at the last one's place).
    if (!target) {
        if (iconEnemyHide && iconEnemyHide->gameObject().activeSelf()) iconEnemyHide->gameObject().SetActive(false);
        return;
    }
    if (timeCheckEnemies >= kCheckEnemiesEvery) {
        CheckEnemiesInCamera();
        timeCheckEnemies = 0.f;
    }
    if (isHave || !iconEnemyHide) return;
    if (!iconEnemyHide->gameObject().activeSelf()) iconEnemyHide->gameObject().SetActive(true);
    targetHide = target->transform().position();
    if (!posLeader) {
        if (swipeHeroes) posLeader = swipeHeroes->posLeader;
        return;
    }
    platform::Vector3 leader = posLeader->transform().position();
    PlaceEdgeIcon(EdgeIconPosition({leader.x, leader.y}, {targetHide.x, targetHide.y},
                                   {widthCam, heightCam, distanceMaxCam}));
}

// The table's reach is kept, and the marker is held inside its own panel (the safe area below the
// HUD bar), so that on no window shape it leaves the screen or hides under the bar. It turns to
// point from the screen's centre at its place.
void UIGamePlay::PlaceEdgeIcon(Vector2 at) {
    Vector2 placed = at;
    if (platform::RectTransform* area = iconEnemyHide->parentRect()) {
        Vector2 half = area->size() * 0.5f - iconEnemyHide->sizeDelta * 0.5f;
        placed = {std::clamp(at.x, -std::max(half.x, 0.f), std::max(half.x, 0.f)),
                  std::clamp(at.y, -std::max(half.y, 0.f), std::max(half.y, 0.f))};
    }
    iconEnemyHide->anchoredPosition = placed;
    float degrees = std::atan2(at.y, at.x) * 180.f / std::numbers::pi_v<float> - 90.f;
    iconEnemyHide->transform().SetLocalRotation(degrees);
}

// ---- each frame -------------------------------------------------------------------------------------

void UIGamePlay::Update() {
    if (!isLose) SetTextIfChanged(textCoin.get(), GameManager::coinStage, shownCoin_);
    Vector2 screen = platform::Graphics::Current().screenSize();
    if (screen.x != shapeScreen_.x || screen.y != shapeScreen_.y) SetWidthHeight();
    timeCheckEnemies += platform::Time::deltaTime;
    SetShowHideEnemiesIcon();
    UpdateReady();
    UpdateKeys();
}

/*
 * Turns pickup events into effects on the stage: enemies are frozen, blasts and coins are created,
 * and boosts for the chain are handed to SwipeHeroes. References come first, then the strengths
 * for the stage, and from then on the event handlers do the work. Timed effects run on two
 * separate clocks: a per-frame countdown that only fills a mask, and a delayed call, named by a
 * key, that ends the effect. Picking up the same timed item again restarts both. Treasure coins
 * draw from a shared list of free points that shrinks with each coin placed.
 */
#include "gameplay/pickups/EffectMap.h"

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "gameplay/enemies/MovementEnemies.h"
#include "gameplay/heroes/EffectHitTargetController.h"
#include "gameplay/heroes/SwipeHeroes.h"
#include "gameplay/hud/UIGamePlay.h"
#include "gameplay/pickups/DropGamePlayController.h"
#include "platform/render/CameraShake.h"
#include "platform/scene/Resources.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "platform/util/Random.h"
#include "services/AudioController.h"

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

namespace {

// The countdowns under the HUD's top bar (250 high) at its left, in safe-area canvas units from the
// top left.
constexpr Vector2 kMagnetCountdown{90.f, -330.f};
// Positions are the displays' centres: at 116 wide the magnet covers x 32 to 148 and this one 168
// to 284, which leaves a gap of 20.
constexpr Vector2 kAtkSpeedCountdown{226.f, -330.f};

}  // namespace

// Looks up the neighbouring components on the same object. Those used below are tested first, so
// an effect whose partner is absent does less instead of failing.
void EffectMap::Awake() {
    dropGamePlayCon = GetComponent<DropGamePlayController>();
    swipeHeroes = GetComponent<SwipeHeroes>();
    _UIGamePlay = GetComponent<UIGamePlay>();
}

// Each registration needs its matching removal in OnDisable, with the same event and method; a new
// power-up has to be added to both lists.
void EffectMap::OnEnable() {
    EventManager::RegisterListener(Events::FreezeAllEnemies, this, &EffectMap::Freeze);
    EventManager::RegisterListener(Events::BombExplode, this, &EffectMap::Bomb);
    EventManager::RegisterListener(Events::TreasuresDrop, this, &EffectMap::Treasures);
    EventManager::RegisterListener(Events::Magnet, this, &EffectMap::Magnet);
    EventManager::RegisterListener(Events::BuffAtkSpeed, this, &EffectMap::AttackSpeed);
    EventManager::RegisterListener(Events::BuffHp, this, &EffectMap::BuffHp);
    EventManager::RegisterListener(Events::BuffShield, this, &EffectMap::Shield);
}

void EffectMap::OnDisable() {
    EventManager::RemoveListener(Events::FreezeAllEnemies, this, &EffectMap::Freeze);
    EventManager::RemoveListener(Events::BombExplode, this, &EffectMap::Bomb);
    EventManager::RemoveListener(Events::TreasuresDrop, this, &EffectMap::Treasures);
    EventManager::RemoveListener(Events::Magnet, this, &EffectMap::Magnet);
    EventManager::RemoveListener(Events::BuffAtkSpeed, this, &EffectMap::AttackSpeed);
    EventManager::RemoveListener(Events::BuffHp, this, &EffectMap::BuffHp);
    EventManager::RemoveListener(Events::BuffShield, this, &EffectMap::Shield);
}

void EffectMap::Start() {
    const auto& levels = GameManager::levelItemSupport;
    levelChest = levels[SupportItemStats::kChest];
    levelHp = levels[SupportItemStats::kHp];
    levelAtkSpeed = levels[SupportItemStats::kAtkSpeed];
    levelMagnet = levels[SupportItemStats::kMagnet];
    levelBomb = levels[SupportItemStats::kBomb];
    levelFreeze = levels[SupportItemStats::kFreeze];
    // The strengths come from here, not from the level fields above, and must be in place before
    // the two timers below copy their durations.
    ApplyStats(SupportItemStats::Current());
    // Both countdowns run once from the start of the stage (their displays stay hidden).
    timeMagnet = durationMagnet;
    timeAtkSpeed = durationAtkSpeed;
}

// Copies the numbers, so a later change of the support items has no effect until this runs again.
// A delayed end call already pending keeps its old time, while the mask divides by the new
// duration at once.
void EffectMap::ApplyStats(const SupportItemStats& s) {
    maxGemInChest = s.maxGemInChest;
    minGem5 = s.minGem5;
    maxGem5 = s.maxGem5;
    minGem10 = s.minGem10;
    maxGem10 = s.maxGem10;
    hpBuff = s.hpBuff;
    durationAtkSpeed = s.durationAtkSpeed;
    durationMagnet = s.durationMagnet;
    radiusBomb = s.radiusBomb;
    bombScale = s.bombScale;
    bombDamage = s.bombDamage;
    durationFreeze = s.durationFreeze;
}

void EffectMap::Update() {
    Countdown(timeMagnet, durationMagnet, maskDurationMagnet.get());
    Countdown(timeAtkSpeed, durationAtkSpeed, maskDurationAtkSpeed.get());
}

// The mask fills up as the time runs out.
void EffectMap::Countdown(float& left, float duration, platform::Image* mask) {
    // At or below zero the timer rests and the mask keeps its last fill. With 2 of 8 seconds left
    // the fill is 1 − 2/8 = 0.75; the last step may go below zero, which the clamp holds at 1.
    if (left <= 0.f) return;
    left -= platform::Time::deltaTime;
    if (mask && duration > 0.f) mask->fillAmount = platform::Mathf::Clamp01(1.f - left / duration);
}

// ---- freeze, bomb -------------------------------------------------------------------------------------

void EffectMap::Freeze(const EventParam&) {
    // Freezing changes no list: the enemies' list can be walked as it is.
    for (const auto& enemy : GameManager::AllEnemies)
        if (enemy)
            if (auto* movement = enemy->GetComponent<MovementEnemies>()) movement->Freeze(durationFreeze);
}

// An event that carries no position sets off nothing, not even the sound.
void EffectMap::Bomb(const EventParam& leader) {
    if (auto at = leader.data.position()) BombAt(*at);
}

void EffectMap::BombAt(Vector3 centre) {
    if (AudioController::HasInstance()) AudioController::Instance()->SoundBomb();
    // The view rattles (only the view; none with reduced motion).
    platform::CameraShake::OnMainCamera(kBombShake, kBombShakeSeconds);
    const float r = radiusBomb;
    // With a radius of 2.5 the blasts sit at x ±2.5 and y ±2.75 from the centre, each given a hit
    // radius of 3, so neighbouring circles overlap.
    const Vector2 offsets[] = {{r, r + kBombRowExtra}, {-r, r + kBombRowExtra}, {r, -r - kBombRowExtra},
                               {-r, -r - kBombRowExtra}};
    for (Vector2 offset : offsets) {
        GameObject* blast = platform::Resources::Instantiate(kBombTemplate, Vector3{centre.x + offset.x,
                                                                                      centre.y + offset.y, 0.f});
        if (!blast) continue;
        // The scale sizes the blast object; the hit radius is passed separately below, so changing
        // one does not adjust the other.
        blast->transform().SetLocalScale(Vector3{bombScale, bombScale, bombScale});
        if (auto* hit = blast->GetComponent<EffectHitTargetController>())
            hit->SetAttributeExplode(static_cast<float>(bombDamage), radiusBomb + kBombRadiusExtra);
    }
}

// ---- treasure -------------------------------------------------------------------------------------------

void EffectMap::Treasures(const EventParam&) {
    // Each treasure pushes the end of the window back to 8 seconds from now. The grid is refilled
    // only when no window is open, so treasures in a row keep using up the same points.
    CancelInvoke(kEndTreasure);
    Invoke(kEndTreasure, kTreasureWindow, [this] { EndTreasure(); });
    if (!isTreasure) {
        AddListPosTreasures();
        isTreasure = true;
    }
    InstanceCoinDropTreasure();
}

void EffectMap::EndTreasure() { isTreasure = false; }

// Refills the grid even while a treasure window is open, and leaves that window's flag and end
// call alone.
void EffectMap::TreasureWin() {
    AddListPosTreasures();
    InstanceCoinDropTreasure();
}

void EffectMap::AddListPosTreasures() {
    listPosTreasures.clear();
    for (int i = 0; i < kGridSide; ++i)
        for (int j = 0; j < kGridSide; ++j) {
            Vector3 p{kGridStep * static_cast<float>(i) - kGridOrigin, kGridOrigin - kGridStep * static_cast<float>(j),
                      0.f};
            // Drops columns i = 0 and 1 (x −9.5 and −8.29) and rows j = 7 and 8 (y 1.03 and
            // −0.18), which leaves 15 × 15 points.
            if ((p.y < -1.2f || p.y > 1.2f) && p.x > -7.5f) listPosTreasures.push_back(p);
        }
}

int EffectMap::InstanceCoinDropTreasure() {
    // The upper bound is exclusive, as the index draw below also relies on: 5 and 8 give 5 to 7
    // pieces.
    const int fives = platform::Random::Range(minGem5, maxGem5);
    const int tens = GameManager::unlockCoinBig > 0 ? platform::Random::Range(minGem10, maxGem10) : 0;
    DropGamePlayController* drops = dropGamePlayCon.get();
    int placed = 0;
    for (int i = 0; i < maxGemInChest; ++i) {
        if (listPosTreasures.empty()) break;  // the rest of this treasure finds no room
        size_t k = static_cast<size_t>(platform::Random::Range(0, static_cast<int>(listPosTreasures.size())));
        Vector3 at = listPosTreasures[k];
        if (drops) {
            // Single coins go first, then fives, then tens. With 40 pieces, 6 fives and 4 tens, i
            // = 0–29 are singles, 30–35 fives and 36–39 tens. When points run short, the larger
            // pieces are therefore the ones left out.
            if (i < maxGemInChest - fives - tens)
                drops->DropCoin(at);
            else if (i < maxGemInChest - tens)
                drops->DropCoin5(at);
            else
                drops->DropCoin10(at);
        }
        // Removing the point keeps a later coin off it, in this treasure and in others sharing the
        // grid. The point is used up and counted even when there is no drop controller.
        listPosTreasures.erase(listPosTreasures.begin() + static_cast<std::ptrdiff_t>(k));
        ++placed;
    }
    return placed;
}

// ---- magnet, attack speed, heal, shield -------------------------------------------------------------------

void EffectMap::Magnet(const EventParam&) {
    if (UIDurationMagnet) UIDurationMagnet->SetActive(true);
    timeMagnet = durationMagnet;
    GameManager::isMagnet = true;
    // Without this, a second magnet taken 5 seconds into an 8-second one would be ended by the
    // first one's call after 3 more seconds.
    CancelInvoke(kEndMagnet);
    Invoke(kEndMagnet, durationMagnet, [this] { EndMagnet(); });
}

void EffectMap::EndMagnet() {
    if (UIDurationMagnet) UIDurationMagnet->SetActive(false);
    // The flag is global, so code elsewhere sees the magnet through it; the display is hidden in
    // either case.
    if (!GameManager::isWin) GameManager::isMagnet = false;  // after the win the magnet stays on
}

void EffectMap::AttackSpeed(const EventParam&) {
    if (UIDurationAtkSpeed) UIDurationAtkSpeed->SetActive(true);
    timeAtkSpeed = durationAtkSpeed;
    // The heroes get the duration along with the boost; the delayed call below only hides the
    // display and does not end the boost itself.
    if (swipeHeroes) swipeHeroes->BuffAtkSpeed(durationAtkSpeed);
    CancelInvoke(kEndAttackSpeed);
    Invoke(kEndAttackSpeed, durationAtkSpeed, [this] { EndAttackSpeed(); });
}

void EffectMap::EndAttackSpeed() {
    if (UIDurationAtkSpeed) UIDurationAtkSpeed->SetActive(false);
}

void EffectMap::BuffHp(const EventParam&) {
    if (swipeHeroes) swipeHeroes->BuffHp(hpBuff);
}

void EffectMap::Shield(const EventParam&) {
    if (swipeHeroes) swipeHeroes->BuffShield();
}

// ---- the countdown displays -----------------------------------------------------------------------------

void EffectMap::BuildCountdowns(platform::Transform& hudRoot) {
    auto build = [&](const char* name, const char* icon, Vector2 at, platform::Ref<GameObject>& display,
                     platform::Ref<platform::Image>& mask) {
        platform::Image* back = platform::ui::MakeImage(hudRoot, name, kCountdownBack, {}, kCountdownSize);
        back->raycastTarget = false;
        auto* rect = back->gameObject().GetComponent<platform::RectTransform>();
        rect->SetAnchor({0.f, 1.f}, at, kCountdownSize);
        // The centred pivot makes the given position the middle of the picture, which the spacing
        // of the two displays counts on.
        rect->pivot = {0.5f, 0.5f};
        platform::Image* picture = platform::ui::MakeImage(back->transform(), "Icon", icon, {}, kCountdownIconSize);
        picture->raycastTarget = false;
        platform::Image* fill = platform::ui::MakeImage(back->transform(), "Mask", kCountdownMask, {},
                                                        kCountdownSize);
        fill->raycastTarget = false;
        fill->type = platform::ImageType::Filled;
        fill->fillMethod = platform::FillMethod::Radial360;
        fill->fillAmount = 0.f;
        back->gameObject().SetActive(false);
        // Hands the display to the pickup and end handlers, which show and hide it, and the mask
        // to Update, which fills it.
        display = &back->gameObject();
        mask = fill;
    };
    build("UIDurationMagnet", "Item/Magnet", kMagnetCountdown, UIDurationMagnet, maskDurationMagnet);
    build("UIDurationAtkSpeed", "Item/Attack", kAtkSpeedCountdown, UIDurationAtkSpeed, maskDurationAtkSpeed);
}

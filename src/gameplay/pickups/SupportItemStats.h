#pragma once
// What the seven support items of the shop do in a stage, as numbers, by their levels: the map
// power-ups read them when a stage starts and the shop shows them for the current and the next
// level, so both always agree. Level 1 gives the base values; every level above adds its step.
//
// Items, by index into `levelItemSupport`: 0 treasure, 1 heal, 2 attack speed, 3 magnet, 4 bomb,
// 5 shield (added to the chain's shield points), 6 freeze.
#include <array>

struct SupportItemStats {
    static constexpr int kChest = 0;
    static constexpr int kHp = 1;
    static constexpr int kAtkSpeed = 2;
    static constexpr int kMagnet = 3;
    static constexpr int kBomb = 4;
    static constexpr int kShield = 5;
    static constexpr int kFreeze = 6;
    static constexpr int kItems = 7;

    int maxGemInChest = 40;  // coin pieces per treasure
    int minGem5 = 5;         // five-coin pieces per treasure: minGem5 … maxGem5 − 1
    int maxGem5 = 8;
    int minGem10 = 3;        // ten-coin pieces (once big coins are unlocked): minGem10 … maxGem10 − 1
    int maxGem10 = 5;
    int hpBuff = 45;               // health the heal gives
    float durationAtkSpeed = 8.f;  // seconds
    float durationMagnet = 8.f;    // seconds
    float radiusBomb = 2.5f;       // offset of the four blasts from the leader; their radius is this + 0.5
    float bombScale = 1.f;         // size of the blast's picture
    int bombDamage = 500;          // per blast, at every level
    float shieldPoints = 0.f;      // added to the chain's base shield
    float durationFreeze = 8.f;    // seconds

    // The numbers for the given levels (levels below 1 count as 1).
    static SupportItemStats ForLevels(const std::array<int, kItems>& levels);
    // The numbers for the stored levels of the player's support items.
    static SupportItemStats Current();
};

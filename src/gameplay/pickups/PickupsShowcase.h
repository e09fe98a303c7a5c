#pragma once
// The development scene "Pickups" (`--scene Pickups`): the real stage, whose spawner is stopped and
// whose chain stands still near the middle, with the drops of a fight lying about (coins of all
// three kinds, hero food and the power-ups), two enemy chains and a few single enemies near the
// chain. Once the enemies have faded in, the freeze and the attack speed are picked up, then the
// magnet (the two countdowns show) and the bomb, which goes off round the leader. The picture
// docs/pickups.png is taken while the blasts show (tools/pickups-shot).
#include "platform/scene/Component.h"

class PickupsShowcase : public platform::Component {
public:
    static constexpr const char* kSceneName = "Pickups";
    static constexpr float kPowerUpsAt = 1.2f;
    static constexpr float kMagnetAt = 1.5f;
    static constexpr float kBombAt = 1.52f;

    void Start() override;

private:
    void PlaceEnemies();
    void PlaceDrops();
};

// Heroes and enemies meet through Fighter: a chain member turns any fighter, a hero can be hit,
// healed and killed without its concrete class, and a hero's contact with an enemy reaches the
// enemy only as a Fighter. The enemy here is a stand-in with the smallest possible rules.
#include "gameplay/StageScene.h"

#include "gameplay/common/Fighter.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/scene/GameObject.h"

using namespace stage_test;
using platform::GameObject;

namespace {

class StandInEnemy : public Fighter {
public:
    bool armed = false;
    bool dead = false;
    float taken = 0.f;
    int healed = 0;
    void TakeHit(float damage) override { taken += damage; }
    void Heal(int amount, bool) override { healed += amount; }
    bool IsAlive() const override { return !dead; }
    void Die() override { dead = true; }
    bool KillsOnContact() const override { return armed; }
};

StandInEnemy* MakeEnemy(Vector2 at, bool armed) {
    GameObject* o = GameObject::Create("Enemy");
    o->tag = "Enemy";
    o->layer = platform::LayerMask::NameToLayer("Enemy");
    o->transform().SetPosition({at.x, at.y, 0.f});
    auto* enemy = o->AddComponent<StandInEnemy>();
    enemy->armed = armed;
    auto* part = o->AddComponent<MovePart>();
    part->teamID = MovePart::kTeamEnemy;
    auto* circle = o->AddComponent<platform::CircleCollider2D>();
    circle->SetRadius(0.5f);
    circle->isTrigger = true;
    return enemy;
}

}  // namespace

TEST_F(StageScene, AChainMemberTurnsTheFacingOfWhicheverFighterItCarries) {
    Open({.tail = {}, .speed = 0.f});
    StandInEnemy* enemy = MakeEnemy({5.f, 5.f}, false);
    MovePart* member = enemy->GetComponent<MovePart>();
    ASSERT_EQ(member->fighter.get(), enemy);
    member->SetDirection(Vector2::right());
    EXPECT_EQ(enemy->Facing(), Vector2::right());
    member->SetTarget(&part(0).gameObject());
    member->checkDirectionTrust();  // the leader stands at (0, y < 5) to the left: "Left" wins
    EXPECT_EQ(enemy->Facing(), Vector2::left());
    EXPECT_EQ(hero(0).Facing(), Vector2::down()) << "the hero's own facing, kept by its own member";
}

TEST_F(StageScene, AHeroAsAFighterTakesHitsHealsAndDiesByItsOwnRules) {
    Open({.tail = {1}, .speed = 0.f});
    Fighter* fighter = part(1).gameObject().GetComponent<Fighter>();
    ASSERT_EQ(fighter, &hero(1));
    hero(1).crrArmor = 5.f;
    float full = hero(1).currentHealth;
    fighter->TakeHit(12.f);
    EXPECT_FLOAT_EQ(hero(1).currentHealth, full - 2.f) << "through twice the armour";
    fighter->Heal(1000, false);
    EXPECT_FLOAT_EQ(hero(1).currentHealth, full) << "capped at the maximum";
    EXPECT_EQ(fighter->Position(), at(1));
    hero(1).BuffShield(50.f);
    fighter->Die();
    EXPECT_TRUE(fighter->IsAlive()) << "the shield takes the death";
    fighter->Die();
    EXPECT_EQ(count(), 1) << "the tail hero left the chain";
}

TEST_F(StageScene, TouchingAnArmedEnemyKillsBothAndAnUnarmedOneIsHarmless) {
    for (bool armed : {false, true}) {
        SCOPED_TRACE(armed ? "armed" : "still fading in");
        Open({.tail = {1}, .speed = 0.f});
        StandInEnemy* enemy = MakeEnemy(at(1), armed);
        Step(2);
        EXPECT_EQ(enemy->dead, armed);
        EXPECT_EQ(count(), armed ? 1 : 2) << "the touching tail hero dies with it";
        EXPECT_FALSE(hud()->isLose);
    }
}

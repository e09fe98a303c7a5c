// Each of the ten heroes leading a short chain in the real stage against a row of real enemies
// (harmless slime warriors, armour 0, past their fade-in): its attack and its skill take from the
// enemies' health what the hero's kind says, and nothing goes to the log as an error.
#include "gameplay/enemies/EnemyScene.h"
#include "gameplay/heroes/UISkillController.h"

#include <cmath>
#include <functional>
#include <numeric>

using namespace enemy_test;

namespace {

constexpr float kHoldFire = 1e6f;
constexpr float kHealth = 5000.f;

struct Row {
    std::vector<EnemiesController*> enemies;
    std::vector<float> Lost() const {
        std::vector<float> lost;
        for (auto* e : enemies) lost.push_back(kHealth - e->currentHealth);
        return lost;
    }
    void Reset() {
        for (auto* e : enemies) e->currentHealth = kHealth;
    }
};

float T(float v) { return std::trunc(v); }

}  // namespace

class HeroScenario : public EnemyScene {
protected:
    // The leader at (0, 0) facing down, its two followers parked far away holding fire, and three
    // enemies standing in a row 1.6 below it (x = −1.3, 0, 1.3).
    Row Setup(int leader) {
        GameManager::stage = 0;
        Open({.tail = {(leader + 1) % 10, (leader + 2) % 10}, .leader = leader, .speed = 0.f});
        spawner()->CancelInvoke(SpawnEnemiesController::kSpawn);
        part(0).SetPosition({0.f, 0.f});
        part(1).SetPosition({-9.f, 9.f});
        part(2).SetPosition({-9.f, 7.75f});
        for (int i = 0; i < 3; ++i) {
            hero(i).timeAtk = kHoldFire;
            hero(i).crrTime = 0.f;
        }
        Row row;
        for (float x : {-1.3f, 0.f, 1.3f}) {
            EnemiesController* e = Make(0, {x, -1.6f}, {.health = kHealth, .armor = 0.f});
            e->GetComponent<MovementEnemies>()->isIdle = true;  // they stand where they are put
            row.enemies.push_back(e);
        }
        PastFadeIn();
        row.Reset();
        return row;
    }
};

TEST_F(HeroScenario, EveryHeroLeadingAChainStrikesAndUsesItsSkillAsItsKindSays) {
    struct Case {
        int id;
        // The health each of the three enemies loses to one attack, and to the skill (after 1 s).
        std::function<std::vector<float>(const HeroesController&)> attack, skill;
    };
    auto each = [](float v) { return std::vector<float>{v, v, v}; };
    auto middle = [](float v) { return std::vector<float>{0.f, v, 0.f}; };
    const Case cases[] = {
        {0, [&](auto& h) { return each(T(h.damage / 3.f)); }, [&](auto&) { return each(0.f); }},
        {1, [&](auto& h) { return middle(h.damage); }, [&](auto& h) { return middle(h.damageSkill); }},
        {2, [&](auto& h) { return each(h.damage); }, [&](auto& h) { return each(T(1.5f * h.damage)); }},
        {3, [&](auto& h) { return middle(h.damage); }, [&](auto&) { return each(0.f); }},
        {4, [&](auto& h) { return each(T(h.damage / 3.f)); }, [&](auto& h) { return middle(2.f * h.damage); }},
        {5, [&](auto& h) { return each(h.damage); }, [&](auto& h) { return each(T(h.damageSkill * h.damage / 100.f)); }},
        {6, [&](auto& h) { return middle(h.damage); }, [&](auto& h) { return middle(3.f * h.damageSkill); }},
        {7, [&](auto& h) { return std::vector<float>{}; }, [&](auto& h) { return each(T(h.damageSkill * h.damage / 100.f)); }},
        {8, [&](auto& h) { return each(T(h.damage / 3.f)); }, [&](auto& h) { return each(T(h.damageSkill * h.damage / 100.f)); }},
        {9, [&](auto& h) { return each(h.damage); }, [&](auto&) { return each(0.f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("hero ") + std::to_string(c.id));
        Row row = Setup(c.id);
        platform::Log::StartCapture();  // from here on: the start-up's own complaints are not ours
        HeroesController& h = hero(0);
        ASSERT_EQ(h.Id(), c.id);
        h.crrTime = h.timeAtk = 1.f;  // one attack now, then holds fire again
        Step();
        h.timeAtk = kHoldFire;
        StepSeconds(1.f);
        std::vector<float> lost = row.Lost();
        if (c.id == 7) {  // Yoi shoots the first enemy the query found: one of them, for her damage
            EXPECT_EQ(std::accumulate(lost.begin(), lost.end(), 0.f), h.damage);
            EXPECT_EQ(std::count(lost.begin(), lost.end(), 0.f), 2);
        } else {
            EXPECT_EQ(lost, c.attack(h)) << "attack";
        }
        row.Reset();
        h.ShowSkill();
        StepSeconds(1.f);
        EXPECT_EQ(row.Lost(), c.skill(h)) << "skill";
        std::vector<std::string> lines = platform::Log::StopCapture();
        for (const std::string& line : lines) EXPECT_EQ(line.rfind("[error]", 0), std::string::npos) << line;
    }
}

TEST_F(HeroScenario, TheChainSkillsReachEveryHero) {
    Setup(0);
    float before = hero(1).crrArmor;
    hero(0).ShowSkill();
    EXPECT_EQ(hero(1).crrArmor, before + hero(0).damageSkill) << "Ahelaza's armour";
    Setup(9);
    hero(1).currentHealth = 1.f;
    hero(0).ShowSkill();
    EXPECT_EQ(hero(1).currentHealth, 1.f + T(hero(0).damageSkill * hero(0).healthMax / 100.f)) << "Helena's heal";
    Setup(3);
    float base = hero(2).crrDamage;
    hero(0).damageSkill = 2.f;
    hero(0).ShowSkill();
    EXPECT_EQ(hero(2).damage, base + T(base * 0.25f)) << "Trent's buff";
}

TEST_F(HeroScenario, TheSkillShowcaseStandsTheChainBeforeARowOfEnemiesAndFiresTheSkill) {
    GameManager::idHeroLeader = 2;  // Semu: her skill strikes the row
    GameManager::listHeroBattle = {3, 4};
    harness = std::make_unique<platform::Harness>();
    ASSERT_TRUE(harness->LoadScene("HeroSkills"));
    platform::Log::StartCapture();
    StepSeconds(1.6f);
    std::vector<std::string> lines = platform::Log::StopCapture();
    EXPECT_EQ(GameManager::AllEnemies.size(), 6u) << "the row, and no spawner turn";
    EXPECT_EQ(GameManager::speed, 0.f);
    EXPECT_TRUE(swipe()->GetComponent<UISkillController>()->isSkill) << "the skill was used";
    int struck = 0;
    for (const auto& o : GameManager::AllEnemies)
        if (auto* e = o->GetComponent<EnemiesController>(); e->currentHealth < e->healthMax) ++struck;
    EXPECT_GT(struck, 0);
    for (const std::string& line : lines) EXPECT_EQ(line.rfind("[error]", 0), std::string::npos) << line;
}

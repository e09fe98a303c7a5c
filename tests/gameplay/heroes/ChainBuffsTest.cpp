// What acts on the whole chain: heals, the web's slow, and the leader's skill with its cooldown.
#include "gameplay/StageScene.h"

#include "gameplay/heroes/UISkillController.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Pause.h"

using namespace stage_test;

namespace {

// The skill's controller sits on the same object as SwipeHeroes, so it is reached from there.
UISkillController* Skill(SwipeHeroes* swipe) { return swipe->GetComponent<UISkillController>(); }

}  // namespace

// Everyone starts 100 short of the maximum. A heal of 45 counts twice for the leader, 90, leaving
// it 10 short, and once for the others, leaving them 55 short. The heal of 1000 then overshoots
// for all three and must stop at the maximum.
TEST_F(StageScene, AChainHealGivesTheLeaderTwiceAndEveryOtherHeroOnceEachCapped) {
    Open({.tail = {1, 2}, .speed = 0.f});
    for (int i = 0; i < 3; ++i) hero(i).currentHealth = hero(i).healthMax - 100.f;
    swipe()->BuffHp(45);
    EXPECT_FLOAT_EQ(hero(0).currentHealth, hero(0).healthMax - 10.f);
    EXPECT_FLOAT_EQ(hero(1).currentHealth, hero(1).healthMax - 55.f);
    EXPECT_FLOAT_EQ(hero(2).currentHealth, hero(2).healthMax - 55.f);
    swipe()->BuffHp(1000);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(hero(i).currentHealth, hero(i).healthMax) << i;
}

TEST_F(StageScene, AShieldPowerUpReplacesTheLeadersShieldAtFullPoints) {
    Open({.tail = {1}, .speed = 0.f});
    swipe()->BuffShield();
    // Worn down to 3 points, so that a second power-up that did nothing, or added to the rest,
    // would show in the comparison with hpShield.
    hero(0).healthShield = 3.f;
    swipe()->BuffShield();
    EXPECT_FLOAT_EQ(hero(0).healthShield, swipe()->hpShield);
    EXPECT_FALSE(hero(1).isShield);
}

TEST_F(StageScene, TheWebSlowsTheChainByHalfForTwoSecondsWithoutStackingOrExtending) {
    for (bool boosted : {false, true}) {
        SCOPED_TRACE(boosted ? "speed boost" : "normal speed");
        // Set before Open, since the chain's speed must already include the boost when the stage
        // has opened.
        GameManager::idBuffGamePlay[GameManager::kBoostSpeed] = boosted ? 1 : 0;
        Open({.tail = {1, 2}});
        const float normal = boosted ? 5.f : 4.f;
        ASSERT_FLOAT_EQ(GameManager::speed, normal);
        swipe()->SlowHeroes();
        EXPECT_FLOAT_EQ(GameManager::speed, normal / 2.f);
        for (int i = 0; i < 3; ++i) EXPECT_NE(hero(i).transform().Find("Effect_SpiderSlow"), nullptr) << i;
        StepSeconds(1.f);
        // Comes 1 s into the slow. Stacking would quarter the speed, and extending would hold it
        // until 3 s; the checks at 1.95 s and 2.05 s rule out both.
        swipe()->SlowHeroes();  // a second web: nothing
        EXPECT_EQ(hero(0).transform().Find("Effect_SpiderSlow") != nullptr, true);
        StepSeconds(0.95f);
        EXPECT_FLOAT_EQ(GameManager::speed, normal / 2.f);
        StepSeconds(0.1f);
        EXPECT_FLOAT_EQ(GameManager::speed, normal) << "2 s after the first web";
        EXPECT_FALSE(swipe()->isSlow);
        EXPECT_EQ(hero(1).transform().Find("Effect_SpiderSlow"), nullptr) << "the webs end with the slow";
    }
}

// OnclickPause toggles, so the second call resumes. Of the web's 2 s, 0.5 s pass before the pause
// and the 3 s under it do not count. The resume must therefore bring back the halved speed 2, not
// the normal 4, and the 1.6 s that follow cover the remaining 1.5 s.
TEST_F(StageScene, ResumingFromThePauseDuringASlowKeepsTheChainSlowedUntilItEnds) {
    Open({.tail = {1}});
    swipe()->SlowHeroes();
    StepSeconds(0.5f);
    hud()->OnclickPause();
    EXPECT_FLOAT_EQ(GameManager::speed, 0.f);
    StepSeconds(3.f);
    hud()->OnclickPause();
    EXPECT_FLOAT_EQ(GameManager::speed, 2.f) << "the web's 2 s are game time: 1.5 s are left";
    StepSeconds(1.6f);
    EXPECT_FLOAT_EQ(GameManager::speed, 4.f);
}

// The slow outlives the leader: its 2 s run out within the 2.5 s stepped after the loss. Its end
// clears isSlow but must not give the chain its walking speed back.
TEST_F(StageScene, ASlowEndingAfterTheLossLeavesTheChainStill) {
    Open({.tail = {1}});
    swipe()->SlowHeroes();
    hero(0).Death(false);
    ASSERT_TRUE(hud()->isLose);
    StepSeconds(2.5f);
    EXPECT_FLOAT_EQ(GameManager::speed, 0.f) << "no walking behind the lose screen";
    EXPECT_FALSE(swipe()->isSlow);
}

TEST_F(StageScene, TheSkillCoolsDownOnceUsedAndTwoDoubleTapsUseItOnce) {
    Open({.tail = {1}, .leader = 9, .speed = 0.f});  // Helena: her skill heals, so its use shows
    UISkillController* ui = Skill(swipe());
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->ImageSkill->sprite, "IconSkill/9");
    // Nearly empty, which leaves room for the heals to show without meeting the maximum.
    hero(1).currentHealth = 1.f;
    hero(0).damageSkill = 10.f;
    // With damageSkill at 10 the heal is 10 % of the leader's maximum health, cut to a whole
    // number.
    const float heal = std::trunc(hero(0).healthMax * 0.1f);
    swipe()->On_Double({});
    StepSeconds(0.5f);
    swipe()->On_Double({});
    EXPECT_FLOAT_EQ(hero(1).currentHealth, 1.f + heal) << "the second tap came during the cooldown";
    EXPECT_TRUE(ui->isSkill);
    EXPECT_FALSE(ui->ImageSkill->raycastTarget) << "the button takes no touches meanwhile";
    EXPECT_TRUE(ui->MaskSkill->gameObject().activeSelf());
    EXPECT_LT(ui->MaskSkill->fillAmount, 1.f);
    // Half a second has passed since the first use, so this ends 0.1 s after the cooldown. Had the
    // second tap restarted it, the skill would still be waiting here.
    StepSeconds(ui->maxCooldown - 0.5f + 0.1f);
    EXPECT_FALSE(ui->isSkill) << "ready maxCooldown seconds after use";
    EXPECT_FALSE(ui->MaskSkill->gameObject().activeSelf());
    EXPECT_TRUE(ui->ImageSkill->raycastTarget);
    swipe()->OnclickSkill();  // the button goes the same way
    EXPECT_FLOAT_EQ(hero(1).currentHealth, 1.f + 2.f * heal);
}

TEST_F(StageScene, TheMaskStartsJustBelowFullAndEmptiesInEvenSteps) {
    Open({.tail = {}, .speed = 0.f});
    UISkillController* ui = Skill(swipe());
    swipe()->OnclickSkill();
    // The fill begins at 0.99 rather than 1, and half the cooldown later it is about half; the
    // wider tolerance there allows for the start below full and for whole frames.
    EXPECT_NEAR(ui->MaskSkill->fillAmount, 0.99f, 1e-4f);
    StepSeconds(ui->maxCooldown / 2.f);
    EXPECT_NEAR(ui->MaskSkill->fillAmount, 0.5f, 0.02f);
}

TEST_F(StageScene, TheSkillWithADeadLeaderDoesNothingButTheCooldownRuns) {
    Open({.tail = {1}, .leader = 9, .speed = 0.f});
    hero(0).Death(false);
    // Read after the death, so that only a heal by the skill could change it; leader 9 is used
    // because its skill heals.
    float before = hero(0).currentHealth;
    swipe()->OnclickSkill();
    EXPECT_FLOAT_EQ(hero(0).currentHealth, before);
    EXPECT_TRUE(Skill(swipe())->isSkill);
}

// A tap under the pause must not start the cooldown, and a cooldown already running must not
// advance: more than its full length is stepped while paused, and after the resume it still needs
// its whole time.
TEST_F(StageScene, APauseHaltsTheCooldownAndTheSkillIgnoresTapsWhileHalted) {
    Open({.tail = {}, .speed = 0.f});
    UISkillController* ui = Skill(swipe());
    hud()->OnclickPause();
    swipe()->OnclickSkill();
    EXPECT_FALSE(ui->isSkill) << "ignored while paused";
    hud()->OnclickPause();
    swipe()->OnclickSkill();
    ASSERT_TRUE(ui->isSkill);
    hud()->OnclickPause();
    StepSeconds(ui->maxCooldown + 1.f);
    EXPECT_TRUE(ui->isSkill) << "the cooldown stands still under the pause";
    hud()->OnclickPause();
    StepSeconds(ui->maxCooldown + 0.1f);
    EXPECT_FALSE(ui->isSkill);
}

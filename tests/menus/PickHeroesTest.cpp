// The leader pick: the saved leader first, locked heroes grey and not pressable, every selection
// written at once, and arrows that step through the unlocked heroes only.
#include "MenuFixture.h"

#include "menus/PickHeroesController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/SkeletonGraphic.h"

using namespace menu_test;

namespace {

// Fixture that opens the pre-battle window on a chosen set of unlocked heroes and a chosen leader.
class LeaderPick : public MenuTest {
protected:
    // The state is written before the window opens, since the pick takes its leader and locks from
    // it. The list of battle heroes is emptied because a run that goes on skips the leader pick.
    PickHeroesController* OpenPick(std::initializer_list<int> unlocked, int leader) {
        GameManager::unlockHero = {};
        for (int id : unlocked) GameManager::unlockHero[id] = 1;
        GameManager::maxHeroBattle = static_cast<int>(unlocked.size());
        GameManager::idHeroLeader = leader;
        GameManager::listHeroBattle.clear();
        OpenWindow();
        harness->Step();
        return platform::Engine::Current().FindObjectOfType<PickHeroesController>();
    }
    // Looks at the object's own switch, not its parents', and treats an empty reference as hidden.
    static bool Shown(const platform::Ref<platform::GameObject>& o) { return o && o->activeSelf(); }
};

}  // namespace

TEST_F(LeaderPick, OpensOnTheSavedLeaderAndGreyHeroesTakeNoPress) {
    PickHeroesController* pick = OpenPick({0, 1, 2}, 2);
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(pick->idHr, 2);
    // The selection mark is moved under the chosen hero's slot, so its parent tells which hero is
    // selected.
    EXPECT_EQ(pick->Selected->transform().parent(), &pick->allHeroes[2]->transform());
    EXPECT_EQ(pick->skeletonHero->AnimationName(), "idle");
    EXPECT_EQ(pick->skeletonHrLeader->AnimationName(), "move_B");
    EXPECT_EQ(pick->nameHero->text, "Semu");
    for (int id = 0; id < GameManager::kHeroKinds; ++id) {
        const bool locked = id > 2;
        EXPECT_EQ(pick->graphicAllHero[id]->grey, locked) << id;
        EXPECT_EQ(pick->allHeroes[id]->GetComponent<platform::Button>()->interactable, !locked) << id;
    }
    // The press is refused because the button isn't interactable, and the leader stays as it was.
    EXPECT_FALSE(Click("OnclickHero(5)"));
    EXPECT_EQ(GameManager::idHeroLeader, 2);
    // Locked slots go after the unlocked ones.
    EXPECT_LT(pick->allHeroes[2]->transform().GetSiblingIndex(), pick->allHeroes[3]->transform().GetSiblingIndex());
}

// Hero 1 is picked directly, the arrow moves on to 2, and Back closes the window without a
// confirming step. The leader is still 2, so nothing is undone on leaving.
TEST_F(LeaderPick, EverySelectionIsTheLeaderAtOnceEvenWhenTheWindowIsLeftWithBack) {
    OpenPick({0, 1, 2}, 0);
    ASSERT_TRUE(Click("OnclickHero(1)"));
    EXPECT_EQ(GameManager::idHeroLeader, 1);
    ASSERT_TRUE(Click("OnclickNextHero"));
    EXPECT_EQ(GameManager::idHeroLeader, 2);
    ASSERT_TRUE(Click("OnclickBack"));
    harness->Step();
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(GameManager::idHeroLeader, 2);
}

TEST_F(LeaderPick, TheArrowsStepThroughTheUnlockedHeroesOnly) {
    struct Case {
        // The numbers behind each list live as long as the cases array; a Case copied out of this
        // test would point at dead ones.
        std::initializer_list<int> unlocked;
        int at;
        bool back, next;
        // -1 stands for no hero on that side: the arrow is hidden and the leader must not change.
        int previous, following;
    };
    const Case cases[] = {
        {{0, 1, 2}, 0, false, true, -1, 1},
        {{0, 1, 2}, 2, true, false, 1, -1},
        {{0, 1, 2}, 1, true, true, 0, 2},
        // Hero 9 from the daily rewards before heroes 3 to 8: the arrows reach it and skip the rest.
        {{0, 1, 2, 9}, 2, true, true, 1, 9},
        {{0, 1, 2, 9}, 9, true, false, 2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        PickHeroesController* pick = OpenPick(c.unlocked, c.at);
        EXPECT_EQ(Shown(pick->buttonNextBack[0]), c.back);
        EXPECT_EQ(Shown(pick->buttonNextBack[1]), c.next);
        // Called directly and not through Click, so the handler is also tried while its arrow is
        // hidden.
        pick->OnclickBackHero();
        EXPECT_EQ(GameManager::idHeroLeader, c.previous < 0 ? c.at : c.previous);
        // Back to the starting hero, so that both arrows are tried from the same place: with 0, 1,
        // 2, 9 unlocked and 2 chosen, back gives 1, then next from 2 gives 9.
        pick->OnclickHero(c.at);
        pick->OnclickNextHero();
        EXPECT_EQ(GameManager::idHeroLeader, c.following < 0 ? c.at : c.following);
    }
}

// Missions: the counter that hears "MissionSystem" in every scene, the quest panel's rows (claimable
// first), star-by-star claims with their rewards, the red point, and the stored progress.
#include "MenuFixture.h"

#include "core/DataController.h"
#include "core/EventManager.h"
#include "core/SaveGameController.h"
#include "menus/AllMissionManager.h"
#include "menus/CurrencyManager.h"
#include "menus/MissionController.h"
#include "menus/SystemMissionController.h"
#include "platform/ui/Image.h"

#include <algorithm>

using namespace menu_test;

namespace {

// Fixture for the mission tests. Records are zeroed before a scene opens, so a test sets its
// progress first, then calls OpenMenu and OpenQuests, in that order, because OpenQuests uses the
// menu without checking that it is there.
class Missions : public MenuTest {
protected:
    // Gives access to the live record: tests write progress and stars through the pointer and ask
    // for it again when they check.
    static MissionMain* Mission(int id) { return DataController::GetMissionMainByID(id); }

    // Keeps the table's order, so an index into the result serves as the star number. An id
    // without rows gives an empty list.
    static std::vector<DataMission> RowsOf(int id) {
        std::vector<DataMission> rows;
        for (const DataMission& d : CSVReader::dataMission)
            if (d.id == id) rows.push_back(d);
        return rows;
    }

    // The quest tab opened on the menu; the panel's rows have had their first frame.
    SystemMissionController* OpenQuests() {
        Menu()->OnclickQuest();
        harness->Step(2);
        return platform::Engine::Current().FindObjectOfType<SystemMissionController>();
    }

    // The rows in the order they are shown (top to bottom).
    static std::vector<MissionController*> Shown(SystemMissionController& panel) {
        std::vector<MissionController*> rows;
        for (platform::Transform* child : panel.content->transform().children())
            if (auto* row = child->gameObject().GetComponent<MissionController>()) rows.push_back(row);
        return rows;
    }

    // Null when the panel has no row for the id. The place in the list can't be used instead,
    // since claimable rows move to the front.
    static MissionController* RowOf(SystemMissionController& panel, int id) {
        for (MissionController* row : Shown(panel))
            if (row->_Mission && row->_Mission->idMission == id) return row;
        return nullptr;
    }

    // Goes through the event manager as the game's own senders do, so the record changes only if
    // the counter is listening.
    static void Send(int id, int amount) { EventManager::TriggerEvent(Events::MissionSystem, id, amount); }

    // Every mission the menu does not count itself back at zero, so only what a test sets is claimable.
    void SetUp() override {
        // The base set-up loads the game data, so it has to run before the records are
        // overwritten.
        MenuTest::SetUp();
        // Each record keeps its id and its place in the list; only the other values go to zero.
        for (MissionMain& m : DataController::ListMissionSystem) m = MissionMain::Create(m.idMission, 0, 0, 0);
        // Called for its effect alone: the counter has to exist before the first Send.
        AllMissionManager::Instance();
    }
};

TEST_F(Missions, TheCounterAddsToTheRecordAndIgnoresUnknownIds) {
    OpenMenu();
    Send(5, 1);
    Send(5, 3);
    EXPECT_EQ(Mission(5)->progress, 4);
    // A copy of the whole list, so the comparison below also notices an unknown id that lands on
    // some other mission's record.
    const std::vector<MissionMain> before = DataController::ListMissionSystem;
    Send(99, 7);
    Send(-1, 7);
    EXPECT_EQ(DataController::ListMissionSystem, before);
}

// One event is sent in each of three scene loads, and the total must be exactly 3: a counter lost
// with its scene would give less, a second registration more.
TEST_F(Missions, TheCounterHearsEverySceneOnceAndItsProgressSurvivesARestart) {
    OpenMenu();
    Send(19, 1);
    ASSERT_TRUE(harness->LoadScene("GamePlay"));
    harness->Step(2);
    Send(19, 1);
    OpenMenu();  // the menu again: still one counter, one registration
    Send(19, 1);
    EXPECT_EQ(Mission(19)->progress, 3);

    SaveGameController::SaveGame();
    // Wiped in memory between saving and loading, so the 3 can only come back from the store.
    for (MissionMain& m : DataController::ListMissionSystem) m.progress = 0;
    SaveGameController::LoadGame();
    EXPECT_EQ(Mission(19)->progress, 3);
}

// Two coin payments, 4000 and 1, make a progress of 2, not 4001. The first gem payment empties the
// balance of 50, which is why the next one is refused and the gem count stays at 1.
TEST_F(Missions, PaymentsCountOncePerPurchaseWhateverThePrice) {
    OpenMenu();
    GameManager::totalCoin = 5000;
    GameManager::totalGem = 50;
    CurrencyManager pay;
    EXPECT_TRUE(pay.checkCoin(4000));
    EXPECT_TRUE(pay.checkCoin(1));
    EXPECT_TRUE(pay.checkGem(50));
    EXPECT_FALSE(pay.checkGem(1));  // refused: counts nothing
    EXPECT_EQ(Mission(CurrencyManager::kMissionSpendCoin)->progress, 2);
    EXPECT_EQ(Mission(CurrencyManager::kMissionSpendGem)->progress, 1);
}

TEST_F(Missions, ThePanelShowsEveryMissionWithTheClaimableOnesFirst) {
    Mission(4)->progress = 5;                                     // star 0 reached
    Mission(9)->progress = 10;                                    // star 0 reached
    // A star count equal to the number of rows means no star is left, so this mission must not
    // count as claimable although its progress is high.
    Mission(8)->starMission = static_cast<int>(RowsOf(8).size());  // all claimed, progress high
    Mission(8)->progress = 100;
    OpenMenu();
    SystemMissionController* panel = OpenQuests();
    ASSERT_NE(panel, nullptr);
    std::vector<int> shown;
    for (MissionController* row : Shown(*panel)) shown.push_back(row->_Mission->idMission);
    // The menu's own missions may be claimable too; they come first like any other.
    std::vector<int> expected;
    std::vector<int> rest;
    // The expected order is worked out after the panel opened, from the records as they are now,
    // because the menu's start updates some of them itself.
    for (int id = 0; id < 20; ++id) {
        if (RowsOf(id).empty()) continue;
        MissionMain* m = Mission(id);
        std::vector<DataMission> rows = RowsOf(id);
        // The star is checked against the row count first; for a fully claimed mission the index
        // on the next line would be past the end.
        bool ready = m->starMission < static_cast<int>(rows.size()) &&
                     m->progress >= rows[static_cast<size_t>(m->starMission)].maxprogress;
        // Inserting at the front reverses the claimable ids: 4 goes in first, then 9 before it,
        // giving 9, 4. The rest stay in rising order.
        if (ready) expected.insert(expected.begin(), id);
        else rest.push_back(id);
    }
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(std::find(shown.begin(), shown.end(), 4) < std::find(shown.begin(), shown.end(), 8));
    for (MissionController* row : Shown(*panel))
        EXPECT_EQ(row->_ListDataMission, RowsOf(row->_Mission->idMission)) << row->_Mission->idMission;
}

// With targets 1, 5, 10, 20 and a progress of 10, three claims are open at once and the fourth
// star is half reached. Progress is a running total: it is measured against each target in turn
// and not used up by a claim.
TEST_F(Missions, StarsAreClaimedOneByOneAndPayTheirRewards) {
    const std::vector<DataMission> rows = RowsOf(3);  // targets 1, 5, 10, 20, 40
    // The checks after the loop read rows[3], the first star not reached.
    ASSERT_GE(rows.size(), 4u);
    Mission(3)->progress = rows[2].maxprogress;  // three stars reached
    OpenMenu();
    SystemMissionController* panel = OpenQuests();
    MissionController* row = RowOf(*panel, 3);
    ASSERT_NE(row, nullptr);
    // Taken after the menu opened, so the sums below hold only what the claims pay.
    int coins = GameManager::totalCoin, gems = GameManager::totalGem;
    for (int star = 0; star < 3; ++star) {
        SCOPED_TRACE(star);
        EXPECT_TRUE(row->btnReceive->activeSelf());
        // The bar stops at full: for the first star the progress is 10 against a target of 1.
        EXPECT_FLOAT_EQ(row->clipProgress->fillAmount, 1.f);
        row->OnclickReceive();
        (rows[star].idbonus == 0 ? coins : gems) += rows[star].bonus;
        EXPECT_EQ(GameManager::totalCoin, coins);
        EXPECT_EQ(GameManager::totalGem, gems);
        EXPECT_EQ(Mission(3)->starMission, star + 1);
        EXPECT_EQ(Mission(3)->progress, rows[2].maxprogress);  // a claim never lowers the progress
    }
    // The row has moved on to the fourth star by itself: 10/20, a bar at 0.5, and that star's
    // reward and description.
    EXPECT_FALSE(row->btnReceive->activeSelf());
    EXPECT_EQ(row->textProgress->text, fmt::format("{}/{}", rows[2].maxprogress, rows[3].maxprogress));
    EXPECT_FLOAT_EQ(row->clipProgress->fillAmount,
                    static_cast<float>(rows[2].maxprogress) / static_cast<float>(rows[3].maxprogress));
    EXPECT_EQ(row->textBonus->text, fmt::format("+{}", rows[3].bonus));
    EXPECT_EQ(row->ImageBonus->sprite, row->SpriteBonus[static_cast<size_t>(rows[3].idbonus)]);
    EXPECT_EQ(row->textDesMission->Shown(),
              platform::Localization::Format("Mission/Des_MainMission_3", rows[3].maxprogress));
    row->OnclickReceive();  // not reached: pays nothing
    EXPECT_EQ(GameManager::totalCoin, coins);
    EXPECT_EQ(Mission(3)->starMission, 3);
    EXPECT_EQ(RowOf(*panel, 3), Shown(*panel).front());  // the row keeps its place until the panel reopens
}

TEST_F(Missions, AFullyClaimedRowStaysWithItsLastTextAndNeverLightsTheRedPoint) {
    const std::vector<DataMission> rows = RowsOf(5);
    Mission(5)->progress = rows.back().maxprogress + 57;
    // Stars count from zero, so size - 1 is the index of the last one.
    Mission(5)->starMission = static_cast<int>(rows.size()) - 1;  // the last star is claimable
    OpenMenu();
    MainController* menu = Menu();
    EXPECT_TRUE(menu->pointRed->activeSelf());
    SystemMissionController* panel = OpenQuests();
    MissionController* row = RowOf(*panel, 5);
    ASSERT_NE(row, nullptr);
    // The label shows the real progress, 57 above the target, and is not capped as the bar is.
    EXPECT_EQ(row->textProgress->text, fmt::format("{}/{}", rows.back().maxprogress + 57, rows.back().maxprogress));
    row->OnclickReceive();  // the last claimable star of the panel
    // No frame is stepped after the claim: the red point has to go out within the click itself.
    EXPECT_FALSE(menu->pointRed->activeSelf());
    EXPECT_FALSE(row->btnReceive->activeSelf());
    EXPECT_FALSE(row->textProgress->gameObject().activeSelf());
    EXPECT_FALSE(row->textBonus->gameObject().activeSelf());
    EXPECT_FALSE(row->ImageBonus->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(row->clipProgress->fillAmount, 1.f);
    // The star count is now past the last row, so the description falls back to the last row's
    // target.
    EXPECT_EQ(row->textDesMission->Shown(),
              platform::Localization::Format("Mission/Des_MainMission_5", rows.back().maxprogress));

    // Opened again: the finished row is still there, after the others.
    panel->OnclickClose();
    harness->Step(30);
    // Looked up again, because the old pointers belong to the panel that was closed.
    panel = OpenQuests();
    EXPECT_NE(RowOf(*panel, 5), nullptr);
    EXPECT_FALSE(menu->pointRed->activeSelf());
}

TEST_F(Missions, AClaimFliesItsIconsToTheCounter) {
    Mission(8)->progress = 1;  // a gem reward
    OpenMenu();
    SystemMissionController* panel = OpenQuests();
    RowOf(*panel, 8)->OnclickReceive();
    harness->Step(2);
    // The whole layer is compared, so the claim may put nothing else there, such as a toast.
    EXPECT_EQ(Children(Menu()->pointHigh), std::vector<std::string>{"GemFly"});
}

TEST_F(Missions, TheMenusOwnMissionsShowTheLastStartWhileCountedOnesMoveAtOnce) {
    GameManager::totalCoin = 100000;
    OpenMenu();
    // Read after the menu's start, which is what sets this mission's progress.
    const int tier = Mission(MainController::kMissionHeroQuality)->progress;
    SystemMissionController* panel = OpenQuests();
    // Written straight into the hero data with no event sent, so only a new count at a menu start
    // can notice it.
    DataController::ListHeroInfo[0].quality = 3;  // as a tier upgrade would, while the menu is open
    CurrencyManager().checkCoin(1000);
    Send(3, 1);
    EXPECT_EQ(Mission(MainController::kMissionHeroQuality)->progress, tier);
    EXPECT_EQ(Mission(3)->progress, 1);
    EXPECT_EQ(Mission(CurrencyManager::kMissionSpendCoin)->progress, 1);
    (void)panel;
    OpenMenu();  // the next menu start
    // One hero was changed, so the new count is higher by exactly one.
    EXPECT_EQ(Mission(MainController::kMissionHeroQuality)->progress, tier + 1);
}

TEST_F(Missions, EveryIdTheGameSendsHasATableRowAndADescriptionInBothLanguages) {
    for (int id : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 18, 19}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(RowsOf(id).empty());
        for (const char* language : {"English", "Vietnamese"})
            EXPECT_TRUE(platform::Localization::HasTerm(language, fmt::format("Mission/Des_MainMission_{}", id)));
        std::vector<DataMission> rows = RowsOf(id);
        for (size_t s = 0; s < rows.size(); ++s) {
            // The star number must equal the row's position, since a record's star count is used
            // directly as an index into these rows.
            EXPECT_EQ(rows[s].star, static_cast<int>(s));
            if (s > 0) {
                // Targets rise strictly, so reaching one star means that all the stars before it
                // are reached too.
                EXPECT_GT(rows[s].maxprogress, rows[s - 1].maxprogress);
            }
        }
    }
}

}  // namespace

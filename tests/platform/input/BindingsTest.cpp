/*
 * Checks the table that ties named actions to keys and pad buttons: remapping, conflicts between
 * actions, storing and reading back, and asking whether an action went down this frame. Each
 * action has two key slots, two button slots and a mask of the contexts it is used in. Nearly
 * every test begins with Define, since the defaults must exist before anything can be changed or
 * loaded over them. Only the last test needs the harness, because presses are queued and take
 * effect at a step.
 */
#include "platform/app/Harness.h"
#include "platform/input/Bindings.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/util/Log.h"
#include "platform/storage/TempFolder.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Bits of a mask: two actions conflict when their masks have a bit in common.
constexpr unsigned kStage = 1, kMenus = 2;

// A small set of actions in two contexts, the way a game defines them.
void Define(Bindings& b) {
    // Its mask is 1 | 2 = 3, so Up conflicts with actions of either context. Skill and Confirm can
    // both use Space, and Pause and Back both Escape, because 1 & 2 is 0.
    b.Define("Up", {{KeyCode::UpArrow, KeyCode::W}, {PadButton::DPadUp, PadButton::StickUp}}, kStage | kMenus);
    b.Define("Skill", {{KeyCode::Space, KeyCode::None}, {PadButton::A, PadButton::None}}, kStage);
    b.Define("Pause", {{KeyCode::Escape, KeyCode::P}, {PadButton::Start, PadButton::None}}, kStage);
    b.Define("Confirm", {{KeyCode::Return, KeyCode::Space}, {PadButton::A, PadButton::None}}, kMenus);
    b.Define("Back", {{KeyCode::Escape, KeyCode::None}, {PadButton::B, PadButton::None}}, kMenus);
}

}  // namespace

TEST(Bindings, RemappedBindingsSurviveARestartThroughTheStore) {
    Log::SetQuiet(true);
    TempFolder folder;
    const auto file = folder / "prefs.sqlite";
    Bindings before;
    Define(before);
    ASSERT_TRUE(PlayerPrefs::Open(file));
    // The changes cover a replaced second key, a filled empty slot, a pad button and a slot that
    // is cleared. None of the new keys is used by another action, so nothing else moves.
    ASSERT_TRUE(before.SetKey("Up", 1, KeyCode::I));
    ASSERT_TRUE(before.SetKey("Skill", 1, KeyCode::F));
    ASSERT_TRUE(before.SetButton("Pause", 1, PadButton::Back));
    ASSERT_TRUE(before.SetKey("Back", 0, KeyCode::None));
    before.Save("test.bindings");
    ASSERT_TRUE(PlayerPrefs::Save());
    // Closed and opened again so that the values must come from the file and not from memory.
    PlayerPrefs::Close();

    // The next start: defaults first, then the stored bindings over them.
    ASSERT_TRUE(PlayerPrefs::Open(file));
    Bindings after;
    Define(after);
    after.Load("test.bindings");
    for (const auto& action : before.Actions()) {
        SCOPED_TRACE(action);
        EXPECT_EQ(*after.Find(action), *before.Find(action));
    }
    EXPECT_EQ(after.Find("Up")->keys[1], KeyCode::I);
    // An empty slot has to be stored as such; left out, it would come back as its default, Escape.
    EXPECT_EQ(after.Find("Back")->keys[0], KeyCode::None) << "an emptied slot stays empty";

    // Undoes the loaded bindings as well, back to what Define gave.
    after.ResetToDefaults();
    for (const auto& action : after.Actions()) EXPECT_EQ(*after.Find(action), *after.Defaults(action)) << action;
    PlayerPrefs::Close();
    Log::SetQuiet(false);
}

TEST(Bindings, AKeyBoundToAnActionLeavesTheActionsThatShareAContextWithIt) {
    struct Case {
        const char* name;
        const char* action;
        int slot;
        KeyCode key;
        const char* other;      // the action that had the key
        bool otherKeepsIt;
    };
    // In the first row Up (3) and Skill (1) share bit 1, so Skill loses Space. In the fourth,
    // Skill (1) and Back (2) share none, so both may hold Escape.
    const Case cases[] = {
        {"Space to Up takes it from the skill (both in a stage)", "Up", 1, KeyCode::Space, "Skill", false},
        {"and from Confirm (both in the menus)", "Up", 1, KeyCode::Space, "Confirm", false},
        {"Escape to the skill takes it from Pause", "Skill", 1, KeyCode::Escape, "Pause", false},
        {"but Back keeps it: the menus are another context", "Skill", 1, KeyCode::Escape, "Back", true},
        {"Return to the skill leaves Confirm alone", "Skill", 0, KeyCode::Return, "Confirm", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new table per case, since every binding may change other actions too.
        Bindings b;
        Define(b);
        ASSERT_TRUE(b.SetKey(c.action, c.slot, c.key));
        EXPECT_EQ(b.Find(c.action)->keys[static_cast<size_t>(c.slot)], c.key);
        const auto& keys = b.Find(c.other)->keys;
        // Looks in both slots, as the other action may hold the key in either.
        bool kept = keys[0] == c.key || keys[1] == c.key;
        EXPECT_EQ(kept, c.otherKeepsIt);
    }
    Bindings b;
    Define(b);
    ASSERT_TRUE(b.SetButton("Pause", 0, PadButton::A));
    EXPECT_EQ(b.Find("Skill")->buttons[0], PadButton::None) << "pad buttons follow the same rule";
    EXPECT_EQ(b.Find("Confirm")->buttons[0], PadButton::A);
    EXPECT_FALSE(b.SetKey("Nothing", 0, KeyCode::Q));
    // Slots count from 0, so 2 is the first one out of range and is refused.
    EXPECT_FALSE(b.SetKey("Up", 2, KeyCode::Q)) << "only two slots";
}

TEST(Bindings, StoredBindingsThatDoNotReadKeepWhatTheyCan) {
    struct Case {
        const char* name;
        const char* text;
        // Whether the text was a JSON object at all. It is separate from `problems`: a text can be
        // read and still have entries to complain about.
        bool read;
        KeyCode up0, up1;
        bool problems;
    };
    // A slot that is not mentioned keeps its key: ["K"] alone gives K and W. "None" clears a slot,
    // so ["K", "None"] gives K and nothing. A bad entry costs only its own slot, so ["Nope", "L"]
    // gives UpArrow and L.
    const Case cases[] = {
        {"not JSON: nothing changes", "{\"Up\": ", false, KeyCode::UpArrow, KeyCode::W, true},
        {"not an object", "[1, 2]", false, KeyCode::UpArrow, KeyCode::W, true},
        {"a good value", R"({"Up": {"keys": ["K", "None"]}})", true, KeyCode::K, KeyCode::None, false},
        {"an unknown action beside a good one", R"({"Jump": {"keys": ["J"]}, "Up": {"keys": ["K"]}})", true,
         KeyCode::K, KeyCode::W, true},
        {"a bad key name keeps that slot", R"({"Up": {"keys": ["Nope", "L"]}})", true, KeyCode::UpArrow, KeyCode::L, true},
        {"a key that is no string", R"({"Up": {"keys": [7, "L"]}})", true, KeyCode::UpArrow, KeyCode::L, true},
        {"an action that is no object", R"({"Up": 3})", true, KeyCode::UpArrow, KeyCode::W, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bindings b;
        Define(b);
        std::string problems;
        EXPECT_EQ(b.FromText(c.text, problems), c.read);
        EXPECT_EQ(b.Find("Up")->keys[0], c.up0);
        EXPECT_EQ(b.Find("Up")->keys[1], c.up1);
        EXPECT_EQ(!problems.empty(), c.problems) << problems;
        EXPECT_EQ(*b.Find("Skill"), *b.Defaults("Skill")) << "other actions are untouched";
    }
}

TEST(Bindings, AnActionIsDownInTheFrameOneOfItsKeysOrButtonsWentDown) {
    Harness harness;
    Bindings b;
    Define(b);
    struct Case {
        const char* name;
        // Queues the input; nothing is down until the next step.
        std::function<void()> press;
        const char* action;
        bool down;
    };
    // The stick at (0.1, 0.9) counts as the StickUp button, which is Up's second pad button. An
    // undefined action is simply never down.
    const Case cases[] = {
        {"its first key", [] { Input::QueueKeyPress(KeyCode::UpArrow); }, "Up", true},
        {"its second key", [] { Input::QueueKeyPress(KeyCode::W); }, "Up", true},
        {"its pad button", [] { Gamepad::QueueButtonPress(PadButton::DPadUp); }, "Up", true},
        {"the stick pushed up", [] { Gamepad::QueueStick({0.1f, 0.9f}); }, "Up", true},
        {"another action's key", [] { Input::QueueKeyPress(KeyCode::Space); }, "Up", false},
        {"an undefined action", [] { Input::QueueKeyPress(KeyCode::Space); }, "Jump", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.press();
        harness.Step();
        EXPECT_EQ(b.Down(c.action), c.down);
        harness.Step();
        EXPECT_FALSE(b.Down(c.action)) << "only in that frame";
        // The stick stays where it was put, unlike a press, so it is centred and given two steps
        // before the next case.
        Gamepad::QueueStick({});
        harness.Step(2);
    }
}

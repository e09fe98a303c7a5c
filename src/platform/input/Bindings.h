#pragma once
// The player's controls: named actions ("Up", "Skill", "Pause" …) with the keys and pad buttons
// bound to them. The game defines its actions and their defaults once (Define); the player rebinds
// slots, and the bindings are stored as one JSON string under a key of the game's choosing in
// PlayerPrefs (Save, Load).
//
// Conventions:
// - Each action has kSlots key slots and kSlots pad slots; an empty slot holds None.
// - Every action belongs to one or more contexts (a bit mask the game chooses: for example "in a
//   stage", "in the menus"). Binding a key or button to an action takes it away from every other
//   action that shares a context with it, so one press never means two things at once, while the
//   same key may mean different things in different contexts (Escape pauses a stage and backs out
//   of a menu).
// - Down/Held read Input and Gamepad of the current engine, so they answer for this frame.
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Bindings {
public:
    static constexpr int kSlots = 2;
    struct Binding {
        std::array<KeyCode, kSlots> keys{KeyCode::None, KeyCode::None};
        std::array<PadButton, kSlots> buttons{PadButton::None, PadButton::None};
        bool operator==(const Binding&) const = default;
    };

    // The game's bindings, for the whole process.
    static Bindings& Active();

    // Adds an action with its defaults and contexts (or redefines it); its binding becomes the
    // defaults. Actions keep the order in which they were first defined (the controls page's order).
    void Define(std::string action, Binding defaults, unsigned contexts);

    // An action of no binding (or not defined) is never down.
    bool Down(std::string_view action) const;
    bool Held(std::string_view action) const;

    const Binding* Find(std::string_view action) const;
    const Binding* Defaults(std::string_view action) const;
    const std::vector<std::string>& Actions() const { return order_; }

    // Binds one slot (None empties it); false for an unknown action or slot. See the class comment
    // for what happens to the key's other uses.
    bool SetKey(std::string_view action, int slot, KeyCode key);
    bool SetButton(std::string_view action, int slot, PadButton button);
    void ResetToDefaults();

    // The bindings as JSON text: {"Up": {"keys": ["Up", "W"], "pad": ["DPadUp", "StickUp"]}, …}.
    std::string ToText() const;
    // Reads ToText's form over the current bindings. Unknown actions, names and malformed parts are
    // skipped and described in `problems`; false when the text is no JSON object at all (then
    // nothing changes).
    bool FromText(std::string_view text, std::string& problems);

    // PlayerPrefs under `key`. Load without a stored value keeps the current bindings; a stored
    // value that does not read keeps what it could and logs the rest (the player's progress is
    // never touched either way).
    void Load(const std::string& key);
    void Save(const std::string& key) const;

private:
    struct Action {
        std::string name;
        Binding defaults, now;
        unsigned contexts = 0;
    };
    Action* Get(std::string_view name);
    const Action* Get(std::string_view name) const;
    std::vector<Action> actions_;
    std::vector<std::string> order_;
};

}  // namespace platform

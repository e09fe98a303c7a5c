/*
 * Keeps a list of named actions, each with default and current bindings, and tells whether an
 * action is pressed by asking Input and Gamepad about its filled slots. SetKey and SetButton
 * change one slot and clear the same input from actions whose contexts overlap. ToText and
 * FromText convert the current bindings to and from JSON, which Save and Load pass through
 * PlayerPrefs. Actions must be defined before Load, because FromText skips names that Get does not
 * find.
 */
#include "platform/input/Bindings.h"

#include "platform/storage/Json.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/util/Log.h"

#include <fmt/format.h>

namespace platform {

Bindings& Bindings::Active() {
    static Bindings bindings;
    return bindings;
}

// The result points into actions_, so a later Define that appends can leave it dangling when the
// vector reallocates. An unknown name gives null.
Bindings::Action* Bindings::Get(std::string_view name) {
    for (auto& a : actions_)
        if (a.name == name) return &a;
    return nullptr;
}
const Bindings::Action* Bindings::Get(std::string_view name) const {
    for (auto& a : actions_)
        if (a.name == name) return &a;
    return nullptr;
}

void Bindings::Define(std::string action, Binding defaults, unsigned contexts) {
    // A redefinition overwrites the entry in place: it keeps its position in both lists, but a
    // rebinding made by the player is replaced by the new defaults.
    if (Action* a = Get(action)) {
        a->defaults = a->now = defaults;
        a->contexts = contexts;
        return;
    }
    // The name is copied here before the next line moves it away; in the other order, order_ would
    // receive a moved-from string.
    order_.push_back(action);
    actions_.push_back({std::move(action), defaults, defaults, contexts});
}

bool Bindings::Down(std::string_view action) const {
    const Action* a = Get(action);
    if (!a) return false;
    // None marks an empty slot and is skipped; one filled slot that went down is enough, whether
    // key or pad button.
    for (KeyCode k : a->now.keys)
        if (k != KeyCode::None && Input::GetKeyDown(k)) return true;
    for (PadButton b : a->now.buttons)
        if (b != PadButton::None && Gamepad::GetButtonDown(b)) return true;
    return false;
}

// Same search as Down but on the held state, so it stays true for as long as a bound key or button
// is down.
bool Bindings::Held(std::string_view action) const {
    const Action* a = Get(action);
    if (!a) return false;
    for (KeyCode k : a->now.keys)
        if (k != KeyCode::None && Input::GetKey(k)) return true;
    for (PadButton b : a->now.buttons)
        if (b != PadButton::None && Gamepad::GetButton(b)) return true;
    return false;
}

const Bindings::Binding* Bindings::Find(std::string_view action) const {
    const Action* a = Get(action);
    return a ? &a->now : nullptr;
}
const Bindings::Binding* Bindings::Defaults(std::string_view action) const {
    const Action* a = Get(action);
    return a ? &a->defaults : nullptr;
}

bool Bindings::SetKey(std::string_view action, int slot, KeyCode key) {
    Action* target = Get(action);
    // The slot is checked while still signed, because the cast below would turn -1 into a huge
    // index. With kSlots at 2, slots 0 and 1 pass.
    if (!target || slot < 0 || slot >= kSlots) return false;
    // Two actions conflict when their masks have a common bit: masks 1 and 3 share bit 1, so the
    // key is taken away, while 1 and 2 share none and both keep it. Emptying a slot with None
    // takes nothing from others.
    if (key != KeyCode::None)
        for (auto& other : actions_)
            if (other.contexts & target->contexts)
                for (KeyCode& k : other.now.keys)
                    if (k == key) k = KeyCode::None;
    // Written after the loop, which visits the target too: moving Space from slot 0 to slot 1
    // first clears slot 0. Storing the key earlier would let the loop erase it again.
    target->now.keys[static_cast<size_t>(slot)] = key;
    return true;
}

bool Bindings::SetButton(std::string_view action, int slot, PadButton button) {
    Action* target = Get(action);
    if (!target || slot < 0 || slot >= kSlots) return false;
    if (button != PadButton::None)
        for (auto& other : actions_)
            if (other.contexts & target->contexts)
                for (PadButton& b : other.now.buttons)
                    if (b == button) b = PadButton::None;
    // As in SetKey, the new button is stored last so that the clearing loop cannot remove it.
    target->now.buttons[static_cast<size_t>(slot)] = button;
    return true;
}

void Bindings::ResetToDefaults() {
    for (auto& a : actions_) a.now = a.defaults;
}

std::string Bindings::ToText() const {
    Json out = Json::object();
    for (const auto& a : actions_) {
        Json keys = Json::array(), pad = Json::array();
        // Empty slots are written as "None", so the place in the array stays the slot number: an
        // empty slot 0 and W in slot 1 give ["None", "W"].
        for (KeyCode k : a.now.keys) keys.push_back(std::string(Input::KeyName(k)));
        for (PadButton b : a.now.buttons) pad.push_back(std::string(Gamepad::ButtonName(b)));
        out[a.name] = {{"keys", keys}, {"pad", pad}};
    }
    return out.dump();
}

bool Bindings::FromText(std::string_view text, std::string& problems) {
    std::string error;
    auto parsed = JsonParse(text, &error);
    if (!parsed || !parsed->is_object()) {
        problems = parsed ? "the stored bindings are not a JSON object" : "the stored bindings do not parse: " + error;
        return false;
    }
    // Notes are appended with "; " between them, so the caller should pass an empty string, as
    // Load does.
    auto note = [&problems](const std::string& what) {
        if (!problems.empty()) problems += "; ";
        problems += what;
    };
    for (const auto& [name, value] : parsed->items()) {
        Action* a = Get(name);
        if (!a) {
            note(fmt::format("unknown action '{}'", name));
            continue;
        }
        if (!value.is_object()) {
            note(fmt::format("'{}' is not an object", name));
            continue;
        }
        // Read into a copy: an action is taken whole or its bad slots stay as they were.
        Binding b = a->now;
        // A missing or non-array "keys" leaves the key slots alone without a note. A shorter array
        // changes just the slots it covers, and entries past kSlots are ignored.
        if (auto keys = value.find("keys"); keys != value.end() && keys->is_array()) {
            for (size_t i = 0; i < keys->size() && i < kSlots; ++i) {
                const Json& k = (*keys)[i];
                // "None" is handled here because KeyFromName returns nullopt for it; without this
                // case, a slot the player emptied would be noted as a bad name and keep its old
                // key.
                auto code = k.is_string() ? (k.get<std::string>() == "None" ? std::optional(KeyCode::None)
                                                                            : Input::KeyFromName(k.get<std::string>()))
                                          : std::nullopt;
                if (code) b.keys[i] = *code;
                else note(fmt::format("'{}': key {} is not a key name", name, k.dump()));
            }
        }
        if (auto pad = value.find("pad"); pad != value.end() && pad->is_array()) {
            for (size_t i = 0; i < pad->size() && i < kSlots; ++i) {
                const Json& p = (*pad)[i];
                auto button = p.is_string() ? (p.get<std::string>() == "None" ? std::optional(PadButton::None)
                                                                              : Gamepad::ButtonFromName(p.get<std::string>()))
                                            : std::nullopt;
                if (button) b.buttons[i] = *button;
                else note(fmt::format("'{}': pad button {} is not a button name", name, p.dump()));
            }
        }
        a->now = b;
    }
    return true;
}

void Bindings::Load(const std::string& key) {
    if (!PlayerPrefs::HasKey(key)) return;
    std::string problems;
    // FromText returns true even when it skipped parts, so problems is checked as well; it runs
    // first and fills the string that the second test reads.
    if (!FromText(PlayerPrefs::GetString(key), problems) || !problems.empty())
        Log::Warning("stored controls under '{}': {}; those stay as they were", key, problems);
}

void Bindings::Save(const std::string& key) const { PlayerPrefs::SetString(key, ToText()); }

}  // namespace platform

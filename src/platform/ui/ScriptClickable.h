#pragma once
// What a script's `click NAME` presses: an interface element (a button, the on-screen arrows)
// that can be pressed by its object's name as a player would. The script runner finds it on the
// named object; the element itself knows nothing of scripts.
namespace platform {

class ScriptClickable {
public:
    virtual ~ScriptClickable() = default;
    // Presses it as a player would; false when it cannot be pressed now (not interactable).
    virtual bool ScriptClick() = 0;
};

}  // namespace platform

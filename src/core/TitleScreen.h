#pragma once
// The title screen of the start-up scene, built under its object when it is created (the scene
// puts it in the safe-area panel of a full-screen canvas that has the background already): two
// clouds drifting over the sky, the logo and the big start button, breathing gently, which hands
// the press to LoadDataStartGame.
//
// Two troubles change it, each said once, on this screen:
//   - data tables that did not load: a red panel naming the file, line and column takes the start
//     button's place (there is nothing to start);
//   - a store that cannot save: a small banner at the top says that progress will not be kept; the
//     game itself plays on in memory.
// It is created after CSVReader and SaveGameController in the scene, so both have done their work.
#include "platform/scene/Component.h"

#include <string>

namespace platform {
class Button;
class GameObject;
}  // namespace platform

class LoadDataStartGame;

class TitleScreen : public platform::Component {
public:
    platform::Ref<LoadDataStartGame> loadData;  // configured: receives the start button

    // What the screen shows (gone when not shown).
    platform::Ref<platform::Button> startButton;
    platform::Ref<platform::GameObject> errorPanel;
    platform::Ref<platform::GameObject> saveBanner;

    void Awake() override;

private:
    void BuildStartButton();
    void BuildDataError(const std::string& where);
    // A banner at the top: the term with the detail as its {0}.
    void BuildSaveBanner(const std::string& term, const std::string& detail);
};

#pragma once
// The game's first scene, registered under kName from this module (the app opens it first; nothing
// else refers to it). Its objects, in creation order, which is also the order of their Awake:
//   "CSVReader"          parses the four data tables
//   "SaveGameController" the persistent save controller: loads the stored progress, and starts the
//                        services (App::Init) when it first becomes active
//   "LoadDataStartGame"  builds the records and sets the language; takes the start button
//   "AudioController"    the persistent sound player (it must exist before the loading scene, which
//                        greets the player with a click)
//   "Canvas"             the title screen (TitleScreen)
// The scene is shown once per process. Building it again (tests) reloads the stored progress,
// as every creation of a save controller does; the persistent objects stay the first ones.
class StartupScene {
public:
    static constexpr const char* kName = "Startup";

    static void Build();
};

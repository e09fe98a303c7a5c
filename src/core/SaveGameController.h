#pragma once
// Writes the player's progress to the store and reads it back: the stored fields of GameManager and
// the two stored record lists of DataController, 24 keys in all, each key equal to its field's name.
// The keys, their order and their formats are fixed, because a store written by one version of the
// game must be readable by the next:
//   17 ints        "key_sound" … "_saveDay", in GameManager::StoredInts() order
//   4 int arrays   "unlockHero", "levelItemSupport", "idBuffGamePlay", "BonusDailyRewards"
//                  (Base64 of a tag byte and little-endian int32s, see IntArrayPrefs)
//   3 JSON lists   "ListMissionSystem", "ListHeroInfo", "listHeroBattle" (see JsonHelper)
//
// It is the one persistent component of the start-up scene. Every creation of one, the refused
// duplicates included, loads the stored state over the current one; the first also stays for the
// whole process and saves when the app is paused or resumed and when it quits (the loading scene
// calls SaveGame at every scene change).
//
// Stored data never costs more than the bad value: a key that is missing, malformed or of the wrong
// kind leaves its field as it was (logged with the key), and every other key is still read. An array
// shorter than its field (the game indexes these arrays without checks) is not taken either; a longer
// one gives its leading entries. A store that cannot be written leaves the game playable in memory
// (PlayerPrefs keeps the values and logs why); SaveNotice() has the player's words for the title
// screen, and the SaveStatusMarker it starts shows on every screen while nothing is being saved.
#include "platform/scene/Persistent.h"

#include <functional>
#include <string>

class SaveGameController : public platform::Persistent<SaveGameController> {
public:
    // Writes every key in table order, then commits them all at once (one transaction). True when
    // the store has them; false (logged by the store) when they stay in memory only.
    static bool SaveGame();
    // Reads every key that the store has, in table order, over the current fields. Uses no state of
    // the component, so it is static; `Instance()->LoadGame()` reads the same.
    static void LoadGame();

    // What the title screen tells the player about saving: a term by cause, and the text for its {0}
    // (the data folder where the player has something to do, the name an unreadable store was kept
    // under). No term when all is well or the store is deliberately memory-only.
    struct Notice {
        std::string term;
        std::string detail;
    };
    static Notice SaveNotice();
    // False while progress is not reaching the disk: from a store that cannot be written, or from
    // a failed save until one succeeds.
    static bool ProgressIsSaved();

    // Runs once, when the persistent instance first becomes active: the start-up flow sets it to
    // App::Init, which starts the services. Empty until then (nothing runs).
    static inline std::function<void()> onFirstActive;

    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

protected:
    // The load has to happen even for a duplicate, which the engine destroys before its Awake; so it
    // runs here, right after the single-instance base has decided which one stays.
    bool BeforeAwake() override;

private:
    // Set by the first LoadGame of the process: until then a save would write the defaults over
    // a player's stored progress (a development start straight into a scene, a tool).
    static inline bool loadedOnce_ = false;
    static inline bool savedOnce_ = false;  // a store this run wrote itself may be written again
};

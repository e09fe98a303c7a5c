#pragma once
// The start-up scene's flow. When it first becomes active (after every component of the scene has
// been created, so the tables are parsed and the stored progress is loaded) it builds the stat
// records from the tables and sets the language; the start button then completes the stored record
// lists, chooses the first scene and opens the loading scene.
//
// Only global state is used: the parsed tables of CSVReader, the records of DataController and the
// fields of GameManager. Each step is also a static function, for tests and tools.
//
// When the tables did not parse, the start-up stops here: the error is reported as fatal (a
// headless run ends non-zero), no records are built and the title screen offers no start button.
#include "platform/scene/Component.h"

#include <string>

class LoadDataStartGame : public platform::Component {
public:
    static constexpr const char* kLoadingScene = "Loading";
    // Heroes the chain starts with on the first play, besides the leader (they meet the tutorial).
    static constexpr int kFirstPlayHeroes[] = {1, 2};

    void Start() override;
    // The start button. Only the first press counts: the scene is already on its way out.
    void OnclickStart();

    // The stat records of DataController rebuilt from the parsed tables: record id = row position.
    static void BuildRecordLists();
    // "Vietnamese" when the device's language is Vietnamese, "English" otherwise, at every start.
    static void SetLanguage();
    // Appends a mission record for each mission of the table the stored list lacks, and a level 1
    // hero record for each hero of the table the stored list lacks; stored records stay as they are.
    static void CompleteStoredLists();
    // The menu once the tutorial is finished; on the first play the tutorial stage, with heroes 1
    // and 2 in the chain.
    static void ChooseFirstScene();

    // What the start-up scene does, for a start straight into another scene (--scene, tools): the
    // tables, the persistent save controller (which loads the stored progress and saves at the
    // save points), the records and the language. Does nothing once the records exist. False when
    // the tables could not be read.
    static bool PrepareWithoutStartupScene();

private:
    bool pressed_ = false;
};

#pragma once
// The whole game state as one JSON text, for `--dump-state FILE` and for comparing runs: every
// stored and process-only field of GameManager and the five record lists of DataController, each
// under its field's name, in declaration order. The built-in tables are left out (they never change).
// "AllEnemies" lists the names of the live enemy objects (the "Enemies" section has their details).
//
// Modules beyond core add sections of their own (the stage's enemies under "Enemies"): a section is
// a name and a function that returns it as JSON text; sections follow the two above, in the order
// they were registered. Core knows nothing of what they hold.
#include <functional>
#include <string>

std::string DumpStateJson();

// Returns true, so that it can initialise a static. A second section of the same name replaces it.
bool RegisterStateSection(const std::string& name, std::function<std::string()> json);

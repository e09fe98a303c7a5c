#pragma once
// The whole game state as one JSON text, for `--dump-state FILE` and for comparing runs: every
// stored and process-only field of GameManager and the five record lists of DataController, each
// under its field's name, in declaration order. The built-in tables are left out (they never change).
// "AllEnemies" lists the names of the live enemy objects.
#include <string>

std::string DumpStateJson();

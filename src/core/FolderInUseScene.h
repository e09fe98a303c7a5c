#pragma once
// The one screen of a copy of the game that found its data folder in use by another copy: the
// title's background and logo, a panel that says so and names the folder, and a button that ends
// this copy. It touches neither the store nor the log file (they belong to the other copy), and
// holds no persistent object that would save at quit.
#include <filesystem>

class FolderInUseScene {
public:
    static constexpr const char* kName = "FolderInUse";

    // The folder named on the screen; set before the scene is loaded.
    static inline std::filesystem::path folder;

    static void Build();
};

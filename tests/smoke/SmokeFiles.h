#pragma once
// What the smoke checkers read from a run's work folder: whole text files and their lines.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace smoke {

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace smoke

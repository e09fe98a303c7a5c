// Checks that a windowed run without vsync held its frames to the display's refresh rate: the log
// names the rate ("no vsync: frames held to R per second") and the count at exit ("N frames in S
// s"). A slow machine makes fewer frames, never more, so only running ahead is a fault.
// Usage: smoke_check_frame_rate WORK
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: smoke_check_frame_rate WORK\n");
        return 2;
    }
    std::ifstream log(std::filesystem::path(argv[1]) / "data" / "herochain.log");
    if (!log) {
        std::fprintf(stderr, "no log in %s/data\n", argv[1]);
        return 1;
    }
    const std::regex held(R"(no vsync: frames held to (\d+) per second)");
    const std::regex count(R"((\d+) frames in ([0-9.]+) s)");
    int cap = 0;
    long frames = -1;
    double seconds = 0.0;
    bool vsync = false;
    std::smatch m;
    for (std::string line; std::getline(log, line);) {
        if (std::regex_search(line, m, held)) cap = std::stoi(m[1]);
        if (std::regex_search(line, m, count)) frames = std::stol(m[1]), seconds = std::stod(m[2]);
        if (line.find("renderer") != std::string::npos && line.find(", vsync") != std::string::npos) vsync = true;
    }
    if (frames < 0) {
        std::fprintf(stderr, "the log has no frame count at exit\n");
        return 1;
    }
    if (vsync) {
        std::printf("vsync paces this display: %ld frames in %.1f s\n", frames, seconds);
        return 0;
    }
    if (cap <= 0) {
        std::fprintf(stderr, "no vsync, yet the log names no frame cap\n");
        return 1;
    }
    // A little slack for the clock's start and the last frame.
    double allowed = cap * seconds * 1.1 + 5.0;
    if (frames > allowed) {
        std::fprintf(stderr, "%ld frames in %.1f s: more than the %d per second the window was held to\n", frames,
                     seconds, cap);
        return 1;
    }
    std::printf("%ld frames in %.1f s, held to %d per second\n", frames, seconds, cap);
    return 0;
}

#pragma once
// A Graphics that remembers every art draw instead of drawing, for tests of what the world and
// widgets ask to be drawn where. Sizes are answered by the game's own art.
#include "platform/render/NullGraphics.h"

#include <string>
#include <vector>

struct RecordingGraphics : platform::NullGraphics {
    struct Call {
        std::string path;
        platform::ArtDraw draw;
    };
    std::vector<Call> calls;
    void DrawArt(const std::string& path, const platform::ArtDraw& draw) override { calls.push_back({path, draw}); }
};

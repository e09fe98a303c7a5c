#pragma once
// The developer overlay (F3): a graph of the last frames' times, the frame rate, the scene and its
// object count, the chain's state and the stage's numbers, drawn over everything in the top left
// corner. It only reads; nothing in the game changes while it shows.
//
// Frame times are real (unscaled) seconds, recorded whether or not the overlay shows, so the graph
// is full the moment it opens. Lines() gives the text headless as well (tests, --dump-state).
#include "platform/render/Graphics.h"
#include "platform/scene/Component.h"

#include <array>
#include <string>
#include <vector>

class DevOverlay : public platform::Component {
public:
    static constexpr int kFrames = 120;              // frames in the graph
    static constexpr float kGraphTopMs = 50.f;       // the graph's height in milliseconds

    void Toggle();
    void Show(bool shown);
    bool shown() const { return shown_; }
    // The overlay's text, one line per entry.
    std::vector<std::string> Lines() const;
    // Milliseconds of the last kFrames frames, oldest first (fewer at the start).
    std::vector<float> FrameTimes() const;

    void Update() override;
    void OnDisable() override;

private:
    void Draw(platform::Graphics& g) const;
    std::array<float, kFrames> frames_{};
    int count_ = 0, next_ = 0;
    bool shown_ = false;
    int pass_ = 0;  // the render module's overlay pass while shown
};

#pragma once
// The scene "Main": the menu's canvas with its background, the top bar (coin and gem counters with
// their "+", the daily-reward, rate and social buttons), the five-tab bar at the bottom, the middle
// layer between them for the open panel and the high layer over the whole window, all wired into
// MainController. It also carries the developer switch (TestGame).
#include <functional>
#include <vector>

class MainScene {
public:
    static constexpr const char* kName = "Main";
    static constexpr float kTopBarHeight = 170.f;
    static constexpr float kButtonRow = 150.f;  // the row of round buttons under the top bar
    static constexpr float kTabBarHeight = 202.f;

    static void Build();
    // The menu's pictures, rasterised while the loading screen shows.
    static std::vector<std::function<void()>> Prepare();
};

#pragma once
// Runs a script of timed actions against the real game, one step per frame, the same headless
// and in a window (interface layout and hit testing need no renderer). See CommandLineHelp() for
// the language.
#include "platform/math/Vector2.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class ScriptRunner {
public:
    struct Action {
        int line = 0;
        std::string verb;
        std::vector<std::string> args;
        double seconds = 0.0;
        long frames = 0;
        Vector2 point{};
    };

    // Parses the script text; on an error returns false and `error` names the line.
    bool Parse(const std::string& text, const std::string& fileName, std::string& error);
    bool Load(const std::string& path, std::string& error);

    // Called once per frame before the engine steps. Returns false once the script failed (see error()).
    bool Step();
    bool finished() const { return next_ >= actions_.size() && !waiting_; }
    bool quitRequested() const { return quit_; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

    // Taking a screenshot needs the window; the app provides it (returns false with a reason).
    std::function<bool(const std::string& path, std::string& why)> screenshot;
    // Resizing the window likewise (width and height in pixels).
    std::function<bool(int width, int height, std::string& why)> resize;
    // True while the last frame drawn still lacked some of its art. A screenshot waits for a
    // complete frame (at most kScreenshotWaitFrames), so a picture never depends on how fast
    // this machine rasterises (a sanitizer build on a busy machine is many times slower).
    std::function<bool()> frameIncomplete;
    static constexpr long kScreenshotWaitFrames = 600;
    // `expect-scene` waits at most this many frames for a load of that scene under way.
    static constexpr long kSceneWaitFrames = 1800;

private:
    bool Run(const Action& a);
    bool Fail(const Action& a, const std::string& message);

    std::string fileName_;
    std::vector<Action> actions_;
    size_t next_ = 0;
    bool waiting_ = false;
    double waitUntilTime_ = 0.0;
    std::chrono::steady_clock::time_point waitUntilReal_{};  // wait-real: the wall clock's turn
    long waitFrames_ = 0;
    long screenshotWaited_ = 0;
    long sceneWaited_ = 0;
    bool quit_ = false;
    std::string error_;
};

}  // namespace platform

/*
 * Turns a script's text into a list of actions and plays them against the running game. Parse
 * checks each line up front and stops at the first bad one; Step, called once per frame, carries
 * out actions through Run until one has to wait, and later calls count that wait down before going
 * on. Input actions only queue their input, so they wait some frames for the engine to consume it.
 * The first failure is kept in error_ and stops every later Step.
 */
#include "platform/app/ScriptRunner.h"

#include "platform/input/Gestures.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/ScriptClickable.h"
#include "platform/util/Log.h"

#include <cmath>
#include <cstdio>
#include <fmt/format.h>

#include <fstream>
#include <sstream>

namespace platform {
namespace {
// Matched exactly, case included; the error message for 'swipe' in Parse repeats this list by
// hand.
const char* const kDirections[] = {"Up", "Down", "Left", "Right", "UpLeft", "UpRight", "DownLeft", "DownRight"};

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The whole word must be a number: for "1.5s" stod uses 3 of 4 characters, so it is refused. stod
// throws on words that are no number or out of range, hence the catch.
bool ToDouble(const std::string& s, double& out) {
    try {
        size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

// Frames an input action needs before the next action may queue more input.
constexpr long kSwipeFrames = 5, kTapFrames = 2, kDoubleTapFrames = 5, kKeyFrames = 2, kClickFrames = 1;
}  // namespace

bool ScriptRunner::Load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = fmt::format("cannot open the script '{}'", path);
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path, error);
}

// Run relies on the checks made here: it indexes args and dereferences name lookups without
// testing them again. A new verb needs a branch in both.
bool ScriptRunner::Parse(const std::string& text, const std::string& fileName, std::string& error) {
    fileName_ = fileName;
    actions_.clear();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& what) {
        error = fmt::format("{}:{}: {}", fileName, number, what);
        return false;
    };
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the number in a message matches the file.
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        auto words = Words(line);
        if (words.empty()) continue;
        Action a;
        a.line = number;
        a.verb = words[0];
        a.args.assign(words.begin() + 1, words.end());
        auto wantArgs = [&](size_t n) { return a.args.size() == n; };
        if (a.verb == "wait" || a.verb == "wait-real") {
            if (!wantArgs(1) || !ToDouble(a.args[0], a.seconds) || a.seconds < 0)
                return fail(fmt::format("'{}' wants a number of seconds", a.verb));
        } else if (a.verb == "frames") {
            double f = 0;
            // The cast drops the fraction, so 2.5 becomes 2, differs from f and is refused.
            if (!wantArgs(1) || !ToDouble(a.args[0], f) || f < 0 || f != static_cast<long>(f)) return fail("'frames' wants a whole number");
            a.frames = static_cast<long>(f);
        } else if (a.verb == "tap" || a.verb == "double-tap") {
            double x = 0, y = 0;
            if (!wantArgs(2) || !ToDouble(a.args[0], x) || !ToDouble(a.args[1], y))
                return fail(fmt::format("'{}' wants X Y in reference pixels", a.verb));
            a.point = {static_cast<float>(x), static_cast<float>(y)};
        } else if (a.verb == "click") {
            if (a.args.empty()) return fail("'click' wants the name of a button's object");
            // A name may hold spaces: the rest of the line.
            std::string name = a.args[0];
            // Words are joined by one space, so a name with a double space or a '#' in it cannot
            // be reached.
            for (size_t i = 1; i < a.args.size(); ++i) name += " " + a.args[i];
            a.args = {name};
        } else if (a.verb == "swipe") {
            bool known = false;
            if (wantArgs(1))
                for (const char* d : kDirections) known |= a.args[0] == d;
            if (!known) return fail("'swipe' wants one of Up, Down, Left, Right, UpLeft, UpRight, DownLeft, DownRight");
        } else if (a.verb == "key") {
            if (!wantArgs(1) || !Input::KeyFromName(a.args[0])) return fail("'key' wants a key name such as Up, Left, Space, Escape, P");
        } else if (a.verb == "pad") {
            if (!wantArgs(1) || !Gamepad::ButtonFromName(a.args[0]))
                return fail("'pad' wants a pad button name such as A, B, Start, DPadUp, StickLeft");
        } else if (a.verb == "stick") {
            double x = 0, y = 0;
            if (!wantArgs(2) || !ToDouble(a.args[0], x) || !ToDouble(a.args[1], y) || std::abs(x) > 1 || std::abs(y) > 1)
                return fail("'stick' wants X Y between -1 and 1 (y up; 0 0 lets go)");
            a.point = {static_cast<float>(x), static_cast<float>(y)};
        } else if (a.verb == "screenshot" || a.verb == "expect-scene") {
            if (!wantArgs(1)) return fail(fmt::format("'{}' wants one argument", a.verb));
        } else if (a.verb == "resize") {
            int w = 0, h = 0;
            char x = 0, rest = 0;
            // "800x600" fills exactly three fields; the fourth exists to catch a tail, as
            // "800x600x" gives 4 and is refused.
            if (!wantArgs(1) || std::sscanf(a.args[0].c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || x != 'x' || w <= 0 || h <= 0)
                return fail("'resize' wants a window size such as 800x600");
            // The size travels in point; Run casts it back to whole pixels.
            a.point = {static_cast<float>(w), static_cast<float>(h)};
        } else if (a.verb == "quit") {
            if (!wantArgs(0)) return fail("'quit' takes no argument");
        } else {
            return fail(fmt::format("unknown action '{}' (see herochain --help)", a.verb));
        }
        actions_.push_back(std::move(a));
    }
    return true;
}

// Returns false so that Run can fail and report in one statement.
bool ScriptRunner::Fail(const Action& a, const std::string& message) {
    error_ = fmt::format("{}:{}: {}", fileName_, a.line, message);
    Log::Error("script failed: {}", error_);
    return false;
}

bool ScriptRunner::Step() {
    if (failed()) return false;
    if (waiting_) {
        if (waitFrames_ > 0) --waitFrames_;
        // All three conditions must be over: frames, game time and wall clock. A tap sets 2
        // frames: the next Step lowers that to 1 and still waits, the one after reaches 0 and goes
        // on. The 1e-9 absorbs rounding in summed frame times.
        if (waitFrames_ > 0 || Time::unscaledTime + 1e-9 < waitUntilTime_) return true;
        // A time left from an earlier wait-real has already passed, so it does not hold up other
        // waits.
        if (std::chrono::steady_clock::now() < waitUntilReal_) return true;
        waiting_ = false;
    }
    // Actions that set no wait, such as resize or a passed expect-scene, run in the same frame as
    // the one after them.
    while (!waiting_ && next_ < actions_.size() && !quit_) {
        const Action& a = actions_[next_];
        if (a.verb == "screenshot" && frameIncomplete && frameIncomplete() &&
            screenshotWaited_ < kScreenshotWaitFrames) {
            ++screenshotWaited_;
            // next_ stays put, so the same screenshot is tried again on the next Step.
            waiting_ = true;
            waitFrames_ = 1;
            waitUntilTime_ = 0.0;
            return true;
        }
        // A scene that is still loading is waited for (a busy machine loads it in more frames than
        // the script's wait gave it); any other scene fails the check at once.
        if (a.verb == "expect-scene" && Engine::Current().activeSceneName() != a.args[0] &&
            SceneManager::LoadingSceneName() == a.args[0] && sceneWaited_ < kSceneWaitFrames) {
            ++sceneWaited_;
            waiting_ = true;
            waitFrames_ = 1;
            waitUntilTime_ = 0.0;
            return true;
        }
        if (a.verb == "expect-scene") sceneWaited_ = 0;
        if (a.verb == "screenshot") {
            if (screenshotWaited_ >= kScreenshotWaitFrames)
                Log::Warning("script: the picture for '{}' is taken with art still missing after {} frames", a.args[0], screenshotWaited_);
            screenshotWaited_ = 0;
        }
        // Moved on only once the action really runs; the holds above return before this.
        ++next_;
        if (!Run(a)) return false;
    }
    return true;
}

bool ScriptRunner::Run(const Action& a) {
    auto waitFrames = [this](long n) {
        // 'frames 0' sets no wait, and the next action runs in this same Step.
        waiting_ = n > 0;
        waitFrames_ = n;
        waitUntilTime_ = 0.0;
    };
    if (a.verb == "wait") {
        waiting_ = true;
        // At least one frame passes, even for 'wait 0'. With time growing by 1/60 s a frame, 'wait
        // 0.05' goes on at the third Step after this one.
        waitFrames_ = 1;
        waitUntilTime_ = Time::unscaledTime + a.seconds;
    } else if (a.verb == "wait-real") {
        waiting_ = true;
        waitFrames_ = 1;
        waitUntilTime_ = 0.0;
        waitUntilReal_ = std::chrono::steady_clock::now() +
                         std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(a.seconds));
    } else if (a.verb == "frames") {
        waitFrames(a.frames);
    } else if (a.verb == "tap") {
        Gestures::QueueTap(a.point);
        waitFrames(kTapFrames);
    } else if (a.verb == "double-tap") {
        Gestures::QueueDoubleTap(a.point);
        waitFrames(kDoubleTapFrames);
    } else if (a.verb == "swipe") {
        Gestures::QueueSwipe(a.args[0]);
        waitFrames(kSwipeFrames);
    } else if (a.verb == "key") {
        // Parse has refused unknown names, so the optional holds a value here.
        Input::QueueKeyPress(*Input::KeyFromName(a.args[0]));
        waitFrames(kKeyFrames);
    } else if (a.verb == "pad") {
        Gamepad::QueueButtonPress(*Gamepad::ButtonFromName(a.args[0]));
        waitFrames(kKeyFrames);
    } else if (a.verb == "stick") {
        Gamepad::QueueStick(a.point);
        waitFrames(kKeyFrames);
    } else if (a.verb == "click") {
        GameObject* target = GameObject::Find(a.args[0]);
        if (!target)
            return Fail(a, fmt::format("no active object named '{}' in scene '{}'", a.args[0], Engine::Current().activeSceneName()));
        bool pressed = false, found = false;
        // The first live component that takes script clicks decides; later ones are not tried.
        // found and pressed stay apart so the message can tell a missing button from one that
        // refuses.
        for (const auto& c : target->components()) {
            if (!c->alive()) continue;
            if (auto* clickable = dynamic_cast<ScriptClickable*>(c.get())) {
                found = true;
                pressed = clickable->ScriptClick();
                break;
            }
        }
        if (!found) return Fail(a, fmt::format("the object '{}' has no button", a.args[0]));
        if (!pressed) return Fail(a, fmt::format("the button '{}' cannot be pressed now (not interactable)", a.args[0]));
        waitFrames(kClickFrames);
    } else if (a.verb == "screenshot") {
        // This text is reported when no callback is set; a callback that fails can replace it with
        // its own reason.
        std::string why = "no window to take it from (run with a window or --offscreen)";
        if (!screenshot || !screenshot(a.args[0], why)) return Fail(a, fmt::format("screenshot '{}' failed: {}", a.args[0], why));
    } else if (a.verb == "resize") {
        std::string why = "no window to resize";
        if (!resize || !resize(static_cast<int>(a.point.x), static_cast<int>(a.point.y), why))
            return Fail(a, fmt::format("resize to {} failed: {}", a.args[0], why));
    } else if (a.verb == "expect-scene") {
        const std::string& active = Engine::Current().activeSceneName();
        // Step has already waited for a load of this scene under way, so a mismatch here is final.
        if (active != a.args[0]) return Fail(a, fmt::format("expected scene '{}', but '{}' is active", a.args[0], active));
    } else if (a.verb == "quit") {
        // Ends the loop in Step, so actions after 'quit' do not run; the app learns of it through
        // quitRequested().
        quit_ = true;
    }
    return true;
}

}  // namespace platform

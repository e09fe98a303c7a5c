/*
 * Turns the program's arguments into an AppOptions value and produces the help text.
 * ParseCommandLine walks the arguments once from left to right and gives up at the first bad one,
 * returning nothing and leaving a message for the user in error. Numbers, sizes, renderer names
 * and failure lists are checked here, while names and paths are passed on as typed.
 * CommandLineHelp fills placeholders in a fixed text from the constants the program itself uses,
 * so the two cannot drift apart.
 */
#include "platform/app/CommandLine.h"

#include "platform/services/ServiceSwitches.h"
#include "platform/storage/Paths.h"

#include <charconv>
#include <fmt/format.h>

namespace platform {
namespace {
// Accepts the text only if all of it is a number that fits the type of out. "60" passes; "60x"
// fails because parsing stops before the end, and an empty text, a leading space or a plus sign
// fails as well. With "60x" out has already become 60, so a caller must discard it on false, as
// the parser does by returning nothing.
template <class T> bool ParseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}
}  // namespace

std::string CommandLineHelp() {
    // A raw string, printed exactly as laid out here. The names in braces are placeholders
    // replaced below, so a new one needs its own replace call.
    std::string help = R"(Hero Chain — steer a chain of heroes, beat the waves, grow your roster.

Usage: herochain [options]

  --headless           no window and no audio device; frames run at a fixed 1/60 s
  --offscreen          render without a visible window (for screenshots)
  --fixed-step         step a fixed 1/60 s per frame in a window too (a recorded run replays)
  --frames N           stop after N frames
  --seconds S          stop after S seconds of frame time (also while the game is paused)
  --seed N             seed the random numbers (a run with the same seed and inputs replays)
  --data-dir DIR       where progress (prefs.sqlite) and the log (herochain.log) live
                       (default: $XDG_DATA_HOME/{ORG}/{APP}, or
                       ~/.local/share/{ORG}/{APP} when XDG_DATA_HOME is not set)
                       One copy of the game at a time per folder: a second one says so and
                       exits with code {FOLDER_IN_USE} without touching the folder
  --window WxH         window size in pixels (default 540x960)
  --fullscreen         start fullscreen (F11 or Alt+Enter toggles)
  --fps N              cap the frame rate (without vsync frames never outrun the display's refresh)
  --renderer KIND      "software" or "accelerated" (default: accelerated, unless its OpenGL draws
                       on the CPU, as on a machine without a GPU: then software)
  --lang NAME          "English" or "Vietnamese" (overrides the device language)
  --scene NAME         start a named scene directly (development)
  --script FILE        run a script of timed actions (see below)
  --screenshot FILE    save a PNG of the last frame at exit
  --dump-scene FILE    at exit, write the live objects (name, tag, layer, active, position) as JSON
  --dump-state FILE    at exit, write the game's state as JSON
  --test-game          development switch of the game (never in a normal start)
  --offline            the device reports no network (purchases and adverts take their offline paths)
  --fail LIST          make services fail: purchases, adverts, analytics, social or all, comma-separated
                       (also HEROCHAIN_FAIL=LIST and HEROCHAIN_OFFLINE=1 in the environment)
  --help               this text

Script lines (one action per line, '#' starts a comment):
  wait S               let S seconds pass (frame time, also while the game is paused)
  wait-real S          let S seconds of wall-clock time pass (frames keep running; for what
                       happens on other threads, which a headless run's fast frames do not wait for)
  frames N             let N frames pass
  tap X Y              tap at reference coordinates (1080 x 1920, origin top left)
  double-tap X Y       two quick taps
  click NAME           press the button on the object named NAME (e.g. OnclickStart, OnclickBuyBuff(2))
  swipe DIR            Up, Down, Left, Right, UpLeft, UpRight, DownLeft, DownRight
  key NAME             press a key: Up, Down, Left, Right, Space, Return, Escape, Tab, P, W, F3 …
  pad BUTTON           press a pad button: A, B, X, Y, Start, Back, DPadUp … DPadRight
  stick X Y            hold the left stick at X Y (-1 … 1, y up; "stick 0 0" lets go)
  screenshot FILE      save a PNG now (needs a window or --offscreen)
  resize WxH           resize the window (not offscreen), as a player dragging its edge
  expect-scene NAME    fail unless NAME is the active scene (a load of NAME under way is
                       waited for, at most 1800 frames)
  quit                 end the run
An error in a script names its line and makes the run exit non-zero.
)";
    // The default data folder as the code makes it (SDL's per-user folder on Linux is $XDG_DATA_HOME,
    // else ~/.local/share).
    auto replace = [&help](const std::string& name, const std::string& value) {
        // Replaces each occurrence, as {ORG} and {APP} both appear twice. The search resumes after
        // the inserted value, so a value that contained the placeholder itself could not make the
        // loop endless.
        for (size_t at = help.find(name); at != std::string::npos; at = help.find(name, at + value.size()))
            help.replace(at, name.size(), value);
    };
    replace("{ORG}", Paths::kOrganisation);
    replace("{APP}", Paths::kApplication);
    replace("{FOLDER_IN_USE}", std::to_string(kFolderInUseExit));
    return help;
}

// An option given twice keeps its last value, except --fail, whose lists add up. --help does not
// stop the parsing, so a bad option after it is still reported as an error.
std::optional<AppOptions> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    AppOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves the loop's index past it, so it
        // is not read as an option itself. It is taken whatever it looks like: in "--frames -5"
        // the -5 reaches the range check of --frames and gets that option's message. Being last on
        // the line is the one case that fails here.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = fmt::format("option {} needs a value (see --help)", a);
                return false;
            }
            out = args[++i];
            return true;
        };
        // Holds values that need checking or converting; options that take plain text write
        // straight into their field instead.
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--offscreen") o.offscreen = true;
        else if (a == "--fixed-step") o.fixedStep = true;
        else if (a == "--fullscreen") o.fullscreen = o.fullscreenGiven = true;
        else if (a == "--test-game") o.testGame = true;
        else if (a == "--offline") o.offline = true;
        else if (a == "--fail") {
            if (!value(v)) return std::nullopt;
            // Parsed only to refuse a bad list now, with a message that names the option. The text
            // itself is kept and handed to ServiceSwitches::Configure when the run starts.
            ServiceFailures ignored;
            if (!ServiceSwitches::Parse(v, ignored, error)) { error = "--fail: " + error; return std::nullopt; }
            o.fail.push_back(v);
        }
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            // A negative count is refused because the frame loop reads it as no limit.
            if (!ParseNumber(v, o.frames) || o.frames < 0) { error = fmt::format("--frames wants a whole number, not '{}'", v); return std::nullopt; }
        } else if (a == "--seconds") {
            if (!value(v)) return std::nullopt;
            // std::stod throws on text that is no number or is out of range, and stops quietly at
            // trailing characters. For "10s" it reads 2 of 3 characters, so the length test throws
            // as well, and one handler reports all these cases.
            try {
                size_t used = 0;
                o.seconds = std::stod(v, &used);
                if (used != v.size() || o.seconds < 0) throw std::invalid_argument(v);
            } catch (...) { error = fmt::format("--seconds wants a number of seconds, not '{}'", v); return std::nullopt; }
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            // A seed of 0 is accepted, but Run then picks one from the clock.
            if (!ParseNumber(v, o.seed)) { error = fmt::format("--seed wants a whole number, not '{}'", v); return std::nullopt; }
        } else if (a == "--fps") {
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, o.fps) || o.fps < 0) { error = fmt::format("--fps wants a whole number, not '{}'", v); return std::nullopt; }
            // Remembers that the user chose the rate, which the number alone cannot show when it
            // equals the default. The flags for --window and --fullscreen do the same.
            o.fpsGiven = true;
        } else if (a == "--window") {
            if (!value(v)) return std::nullopt;
            // Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" fails because
            // "960x2" is not a whole number. The test for a missing x comes first, so the two
            // substr calls run only with a valid position.
            auto x = v.find('x');
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), o.width) || !ParseNumber(v.substr(x + 1), o.height) ||
                o.width < 100 || o.height < 100) {
                error = fmt::format("--window wants WIDTHxHEIGHT (at least 100x100), not '{}'", v);
                return std::nullopt;
            }
            o.windowGiven = true;
        } else if (a == "--data-dir") { if (!value(o.dataDir)) return std::nullopt; }
        else if (a == "--lang") { if (!value(o.lang)) return std::nullopt; }
        else if (a == "--renderer") {
            std::string v;
            if (!value(v)) return std::nullopt;
            // Gives no value for an unknown name, which is refused here rather than replaced by a
            // default.
            auto choice = ParseRendererChoice(v);
            if (!choice) { error = fmt::format("--renderer wants software or accelerated, not '{}'", v); return std::nullopt; }
            o.renderer = *choice;
        }
        else if (a == "--scene") { if (!value(o.scene)) return std::nullopt; }
        else if (a == "--script") { if (!value(o.script)) return std::nullopt; }
        else if (a == "--screenshot") { if (!value(o.screenshot)) return std::nullopt; }
        else if (a == "--dump-scene") { if (!value(o.dumpScene)) return std::nullopt; }
        else if (a == "--dump-state") { if (!value(o.dumpState)) return std::nullopt; }
        else {
            // Words without dashes end up here too, since the program takes no positional
            // arguments.
            error = fmt::format("unknown option '{}' (see --help)", a);
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace platform

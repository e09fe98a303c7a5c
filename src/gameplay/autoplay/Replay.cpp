/*
 * Turns a recorded run into line-based text and back, and moves its starting state between the
 * game's globals and a ReplayStart. ToText and Parse are a pair, so a change to the format belongs
 * in both. Each line opens with a keyword or a frame number; requests, steps and the end go to the
 * newest stage, so a stage line must come before them. Load and Save add the file access, and
 * failures come back as an empty result or false with a message in `error`.
 */
#include "gameplay/autoplay/Replay.h"

#include "core/DataController.h"
#include "core/GameManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

constexpr const char* kMagic = "herochain-replay";
// Parse takes this exact number and no other, so raising it turns away the replays written before.
constexpr int kVersion = 1;

// Without a '#', find gives npos and substr keeps the whole line. Splitting on whitespace also
// drops the carriage return that a file with Windows line ends leaves on each line, since Load
// reads in binary.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line.substr(0, line.find('#')));
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// stol throws on text without a number and on overflow, and both become false here. It also stops
// quietly at the first odd character, so `used` must reach the end: "12x" is refused, though `out`
// then already holds 12. Use `out` only after a true result.
bool ToLong(const std::string& text, long& out) {
    try {
        size_t used = 0;
        out = std::stol(text, &used);
        return used == text.size();
    } catch (...) {
        return false;
    }
}

bool ToInt(const std::string& text, int& out) {
    long v = 0;
    // The bounds keep the cast below within an int where long is 64 bits wide. Unlike in ToLong,
    // `out` stays untouched on failure.
    if (!ToLong(text, v) || v < -1'000'000'000 || v > 1'000'000'000) return false;
    out = static_cast<int>(v);
    return true;
}

// A clock reading: seconds, not negative.
bool ToSeconds(const std::string& text, double& out) {
    try {
        size_t used = 0;
        out = std::stod(text, &used);
        // stod also reads "nan" and "inf". The range turns both away: comparisons with NaN are
        // false, and infinity is not below 1e12.
        return used == text.size() && out >= 0.0 && out < 1e12;
    } catch (...) {
        return false;
    }
}

constexpr long kMaxStepMicros = 10'000'000;  // a step longer than 10 s is no frame
constexpr size_t kMaxSteps = 50'000'000;     // frames in one stage (about nine days at 60 Hz)
constexpr size_t kStepsPerLine = 16;

}  // namespace

// Steps are kept as whole microseconds so that their text is exact and equal steps can be joined
// into runs: 0.016667 s becomes 16667. A negative time becomes 0, and one above 10 s is cut to the
// largest step Parse accepts.
long Replay::StepMicros(float seconds) {
    return std::clamp(std::lround(static_cast<double>(seconds) * 1e6), 0L, kMaxStepMicros);
}
float Replay::StepSeconds(long micros) { return static_cast<float>(static_cast<double>(micros) / 1e6); }

namespace {

// "16667*40 16702 …": runs of equal steps, kStepsPerLine items a line.
std::string StepsText(const std::vector<long>& steps) {
    std::string out;
    size_t items = 0;
    // Each pass writes one run and jumps over it: 16667, 16667, 16702 gives "steps 16667*2 16702".
    // Without steps nothing is written, not even the keyword.
    for (size_t i = 0; i < steps.size();) {
        size_t run = 1;
        while (i + run < steps.size() && steps[i + run] == steps[i]) ++run;
        // The keyword and the line break both follow from `items`: the keyword comes before items
        // 0, 16, 32 and so on, and the break after each sixteenth. The break after the loop
        // therefore closes only a line left part full; 16 items exactly have already ended theirs.
        out += items % kStepsPerLine == 0 ? "steps" : "";
        out += run > 1 ? fmt::format(" {}*{}", steps[i], run) : fmt::format(" {}", steps[i]);
        if (++items % kStepsPerLine == 0) out += "\n";
        i += run;
    }
    if (items % kStepsPerLine != 0) out += "\n";
    return out;
}

}  // namespace

std::string ToString(const StageEnd& end) {
    // With "end" in front this makes the ten words Parse expects, with the numbers at places 3, 5,
    // 7 and 9. The result must stay a single word, or those places shift.
    return fmt::format("{} frame {} kills {} coins {} chain {}", end.result, end.frame, end.kills, end.coins, end.chain);
}

// Reads the globals as they stand, so it has to run before the stage changes coins, kills or
// chain. A hero is recorded only if it is unlocked and also has an entry in ListHeroInfo; locked
// heroes are left out, which is how Apply knows to lock them.
ReplayStart ReplayStart::Capture() {
    ReplayStart s;
    s.stage = GameManager::stage;
    s.leader = GameManager::idHeroLeader;
    s.maxHeroes = GameManager::maxHeroBattle;
    s.coins = GameManager::coinStage;
    s.kills = GameManager::killStage;
    s.bigCoin = GameManager::unlockCoinBig;
    s.chain = GameManager::listHeroBattle;
    std::copy(GameManager::levelItemSupport.begin(), GameManager::levelItemSupport.end(), s.support.begin());
    std::copy(GameManager::idBuffGamePlay.begin(), GameManager::idBuffGamePlay.end(), s.boosts.begin());
    for (const HeroInfo& h : DataController::ListHeroInfo)
        if (h.id >= 0 && h.id < GameManager::kHeroKinds && GameManager::unlockHero[static_cast<size_t>(h.id)] > 0)
            s.heroes.push_back({h.id, h.level, h.lvlSkill, h.quality});
    return s;
}

// The reverse of Capture. It overwrites the globals Capture reads and leaves others, such as the
// tutorial and key_stage, as they are. Records of heroes not in the replay stay in ListHeroInfo;
// those heroes are only locked.
void ReplayStart::Apply() const {
    GameManager::stage = std::clamp(stage, 0, GameManager::kLastStage);
    GameManager::idHeroLeader = leader;
    GameManager::maxHeroBattle = maxHeroes;
    GameManager::coinStage = coins;
    GameManager::killStage = kills;
    GameManager::unlockCoinBig = bigCoin;
    GameManager::listHeroBattle = chain;
    std::copy(support.begin(), support.end(), GameManager::levelItemSupport.begin());
    std::copy(boosts.begin(), boosts.end(), GameManager::idBuffGamePlay.begin());
    // Exactly the recorded heroes are unlocked: one more in the folder's store would join the
    // hero food's draw and take the stage another way.
    GameManager::unlockHero.fill(0);
    for (const Hero& h : heroes) {
        if (h.id < 0 || h.id >= GameManager::kHeroKinds) continue;
        GameManager::unlockHero[static_cast<size_t>(h.id)] = 1;
        auto& list = DataController::ListHeroInfo;
        auto it = std::find_if(list.begin(), list.end(), [&](const HeroInfo& i) { return i.id == h.id; });
        HeroInfo info = HeroInfo::Create(h.id, h.level, h.skill, h.tier, 0, 0);
        if (it != list.end()) {
            // A replay carries no best kill count, so the stored one is moved into the new record
            // before that replaces the old; otherwise playing a replay would reset it.
            info.bestKill = it->bestKill;
            *it = info;
        } else {
            list.push_back(info);
        }
    }
}

// Writes the header first, then each stage with its requests, steps and end below it, as Parse
// attaches those to the last stage read. Optional parts (a stage's seed, clock and end) are left
// out when unset, and reading the text back leaves them unset again.
std::string Replay::ToText() const {
    std::string out = fmt::format("{} {}\nseed {}\n", kMagic, kVersion, seed);
    const ReplayStart& s = start;
    out += fmt::format("start stage {} leader {} max {} coins {} kills {} bigcoin {}\n", s.stage, s.leader, s.maxHeroes,
                       s.coins, s.kills, s.bigCoin);
    // An empty chain leaves the bare keyword, which Parse reads back as an empty list.
    out += fmt::format("chain {}\n", fmt::join(s.chain, " "));
    out += fmt::format("support {}\n", fmt::join(s.support, " "));
    out += fmt::format("boosts {}\n", fmt::join(s.boosts, " "));
    for (const ReplayStart::Hero& h : s.heroes) out += fmt::format("hero {} {} {} {}\n", h.id, h.level, h.skill, h.tier);
    for (const ReplayStage& st : stages) {
        out += fmt::format("stage {}", st.stage);
        if (st.seed) out += fmt::format(" seed {}", *st.seed);
        if (st.clock) out += fmt::format(" clock {} {}", (*st.clock)[0], (*st.clock)[1]);  // shortest exact text
        out += "\n";
        // Requests go out in the order held. They must already be sorted by frame, because Parse
        // refuses a frame lower than the one before it in the same stage.
        for (const ReplayRequest& r : st.requests) {
            switch (r.kind) {
                case ReplayRequest::Kind::Skill: out += fmt::format("{} skill\n", r.frame); break;
                case ReplayRequest::Kind::Pause: out += fmt::format("{} pause\n", r.frame); break;
                case ReplayRequest::Kind::Resume: out += fmt::format("{} resume\n", r.frame); break;
                case ReplayRequest::Kind::Turn:
                    out += fmt::format("{} turn {}\n", r.frame, Directions::NameOf(r.direction));
                    break;
            }
        }
        out += StepsText(st.steps);
        if (st.end) out += "end " + ToString(*st.end) + "\n";
    }
    return out;
}

// Reads line by line and gives up at the first fault, so a caller gets a complete replay or none.
// The first line with words must be the header; after that the first word picks the branch.
// Keywords that are missing leave their fields at the defaults.
std::optional<Replay> Replay::Parse(const std::string& text, std::string& error) {
    Replay replay;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    bool magic = false;
    // Returns nullopt so that a branch can set the message and leave in one statement. `number` is
    // captured by reference and is the line being read at the moment of the call.
    auto fail = [&](const std::string& why) {
        error = fmt::format("line {}: {}", number, why);
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++number;
        std::vector<std::string> w = Words(line);
        // Blank and comment lines are skipped, also above the header, but they have been counted,
        // so that messages name the line an editor shows.
        if (w.empty()) continue;
        if (!magic) {
            int version = 0;
            if (w.size() != 2 || w[0] != kMagic || !ToInt(w[1], version))
                return fail(fmt::format("not a replay (it starts with '{} {}')", kMagic, kVersion));
            if (version != kVersion) return fail(fmt::format("replay version {} (this game reads {})", version, kVersion));
            magic = true;
            continue;
        }
        const std::string& key = w[0];
        if (key == "seed") {
            long v = 0;
            if (w.size() != 2 || !ToLong(w[1], v) || v < 0) return fail("seed wants one whole number");
            replay.seed = static_cast<uint64_t>(v);
        } else if (key == "start") {
            // Pairs of name and value.
            if (w.size() % 2 != 1) return fail("start wants pairs of a name and a number");
            // The odd word count checked above gives each name its value. Pairs may come in any
            // order, and a repeated name takes the last value.
            for (size_t i = 1; i + 1 < w.size(); i += 2) {
                int v = 0;
                if (!ToInt(w[i + 1], v)) return fail(fmt::format("start: '{}' is not a number", w[i + 1]));
                ReplayStart& s = replay.start;
                if (w[i] == "stage") s.stage = v;
                else if (w[i] == "leader") s.leader = v;
                else if (w[i] == "max") s.maxHeroes = v;
                else if (w[i] == "coins") s.coins = v;
                else if (w[i] == "kills") s.kills = v;
                else if (w[i] == "bigcoin") s.bigCoin = v;
                else return fail(fmt::format("start: unknown item '{}'", w[i]));
            }
            // Checked after the loop on the finished state, whatever order the pairs came in.
            if (replay.start.stage < 0 || replay.start.stage > GameManager::kLastStage)
                return fail(fmt::format("start: stage {} is not one of 0 … {}", replay.start.stage, GameManager::kLastStage));
            if (replay.start.leader < 0 || replay.start.leader >= GameManager::kHeroKinds)
                return fail(fmt::format("start: leader {} is not a hero id", replay.start.leader));
        } else if (key == "chain" || key == "support" || key == "boosts") {
            std::vector<int> values;
            for (size_t i = 1; i < w.size(); ++i) {
                int v = 0;
                if (!ToInt(w[i], v)) return fail(fmt::format("{}: '{}' is not a number", key, w[i]));
                values.push_back(v);
            }
            if (key == "chain") {
                for (int id : values)
                    if (id < 0 || id >= GameManager::kHeroKinds) return fail(fmt::format("chain: {} is not a hero id", id));
                // The chain may have any length and is replaced whole. Support and boosts fill
                // arrays of fixed size, so their count must match exactly before the copy, which
                // would otherwise run past the end or leave old values behind.
                replay.start.chain = values;
            } else if (key == "support") {
                if (values.size() != replay.start.support.size()) return fail("support wants 7 levels");
                std::copy(values.begin(), values.end(), replay.start.support.begin());
            } else {
                if (values.size() != replay.start.boosts.size()) return fail("boosts wants 4 values");
                std::copy(values.begin(), values.end(), replay.start.boosts.begin());
            }
        } else if (key == "hero") {
            ReplayStart::Hero h;
            if (w.size() != 5 || !ToInt(w[1], h.id) || !ToInt(w[2], h.level) || !ToInt(w[3], h.skill) || !ToInt(w[4], h.tier))
                return fail("hero wants: id level skill tier");
            if (h.id < 0 || h.id >= GameManager::kHeroKinds) return fail(fmt::format("hero: {} is not a hero id", h.id));
            // Lines are appended without looking for duplicates. If an id comes twice, Apply works
            // through both and the later one stands.
            replay.start.heroes.push_back(h);
        } else if (key == "stage") {
            ReplayStage st;
            if (w.size() < 2 || !ToInt(w[1], st.stage) || st.stage < 0 || st.stage > GameManager::kLastStage)
                return fail("stage wants a stage index 0 … 15");
            // The options may come in either order, and each branch moves `i` past its own words:
            // in "stage 3 clock 1.5 2 seed 7" it goes from 2 to 5 to 7, the end. An option with a
            // missing or bad value matches neither branch and ends in the error.
            for (size_t i = 2; i < w.size();) {
                long v = 0;
                if (w[i] == "seed" && i + 1 < w.size() && ToLong(w[i + 1], v) && v >= 0) {
                    st.seed = static_cast<uint64_t>(v);
                    i += 2;
                } else if (std::array<double, 2> c{}; w[i] == "clock" && i + 2 < w.size() && ToSeconds(w[i + 1], c[0]) &&
                                                       ToSeconds(w[i + 2], c[1])) {
                    st.clock = c;
                    i += 3;
                } else {
                    return fail("stage: after the index only 'seed N' and 'clock SECONDS SECONDS'");
                }
            }
            replay.stages.push_back(st);
        } else if (key == "steps") {
            if (replay.stages.empty()) return fail("steps before any stage");
            // Steps are added to what the stage already has, so its many steps lines form one
            // list.
            auto& steps = replay.stages.back().steps;
            for (size_t i = 1; i < w.size(); ++i) {
                // For "16667*40" the star is at 5: the part before it is the step, the part after
                // it the run of 40. Without a star, find gives npos, the whole word is the step
                // and the run stays 1.
                const size_t star = w[i].find('*');
                long micros = 0, run = 1;
                if (!ToLong(w[i].substr(0, star), micros) || micros < 0 || micros > kMaxStepMicros ||
                    (star != std::string::npos && (!ToLong(w[i].substr(star + 1), run) || run < 1)))
                    return fail(fmt::format("steps: '{}' is not MICROSECONDS or MICROSECONDS*FRAMES", w[i]));
                // Tested before the insert and against the stage's total so far, so a word such as
                // 16667*2000000000 is refused before memory is taken for it.
                if (steps.size() + static_cast<size_t>(run) > kMaxSteps) return fail("steps: too many frames");
                steps.insert(steps.end(), static_cast<size_t>(run), micros);
            }
        } else if (key == "end") {
            if (replay.stages.empty()) return fail("end before any stage");
            StageEnd e;
            if (w.size() != 10 || w[2] != "frame" || w[4] != "kills" || w[6] != "coins" || w[8] != "chain" ||
                !ToLong(w[3], e.frame) || !ToInt(w[5], e.kills) || !ToInt(w[7], e.coins) || !ToInt(w[9], e.chain))
                return fail("end wants: RESULT frame N kills N coins N chain N");
            e.result = w[1];
            if (e.result != "win" && e.result != "loss" && e.result != "timeout" && e.result != "quit")
                return fail(fmt::format("end: '{}' is not win, loss, timeout or quit", e.result));
            // A second end line for the same stage replaces the first.
            replay.stages.back().end = e;
        } else {
            if (replay.stages.empty()) return fail(fmt::format("'{}' before any stage", line));
            ReplayRequest r;
            // No keyword matched, so the first word has to be a request's frame number; a mistyped
            // keyword ends here as an unknown line.
            if (!ToLong(key, r.frame) || r.frame < 0) return fail(fmt::format("unknown line '{}'", key));
            auto& requests = replay.stages.back().requests;
            // Equal frames are allowed, so several requests can share one frame and keep their
            // order. The list is the stage's own, so frames may start again from 0 at the next
            // stage.
            if (!requests.empty() && r.frame < requests.back().frame) return fail("frames must not go back");
            if (w.size() == 2 && w[1] == "skill") {
                r.kind = ReplayRequest::Kind::Skill;
            } else if (w.size() == 2 && (w[1] == "pause" || w[1] == "resume")) {
                r.kind = w[1] == "pause" ? ReplayRequest::Kind::Pause : ReplayRequest::Kind::Resume;
            } else if (w.size() == 3 && w[1] == "turn") {
                r.direction = Directions::FromName(w[2]);
                if (!Directions::IsGrid(r.direction)) return fail(fmt::format("turn: '{}' is not Up, Down, Right or Left", w[2]));
            } else {
                return fail("a request is 'FRAME turn DIRECTION', 'FRAME skill', 'FRAME pause' or 'FRAME resume'");
            }
            requests.push_back(r);
        }
    }
    if (!magic) {
        // No line had any words. `number` is 0 for an empty file or the count of blank and comment
        // lines, so it is set to 1 for the message.
        number = 1;
        return fail("empty file, not a replay");
    }
    return replay;
}

std::optional<Replay> Replay::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = fmt::format("cannot read the replay '{}'", path);
        return std::nullopt;
    }
    std::stringstream text;
    // An empty file inserts nothing and leaves `text` empty, which Parse then reports as an empty
    // file.
    text << in.rdbuf();
    auto replay = Parse(text.str(), error);
    if (!replay) error = fmt::format("{}: {}", path, error);
    return replay;
}

bool Replay::Save(const std::string& path, std::string& error) const {
    // Written beside and renamed over: a recording is whole or not there.
    const std::string temp = path + ".part";
    {
        // The inner block closes the stream before the rename: until then part of the text may
        // still sit in its buffer, and Windows does not normally rename a file that is open for
        // writing.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << ToText();
        if (!out) {
            error = fmt::format("cannot write the replay '{}'", temp);
            return false;
        }
    }
    std::error_code ec;
    // Replaces a file already at `path`. The overload with `ec` reports a failure there instead of
    // throwing, so it reaches the caller through `error`; the .part file then stays where it is.
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        error = fmt::format("cannot write the replay '{}': {}", path, ec.message());
        return false;
    }
    return true;
}

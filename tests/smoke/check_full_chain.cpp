// Checks what the windowed run of a full roster (see full_chain.txt) leaves behind: the scene dump
// holds the whole chain of ten different heroes, leader first, standing on the field in one piece
// (neighbours about a spacing apart) and still in play; the state dump has the chain moving; the
// screenshot is a picture of the window. Usage: smoke_check_full_chain WORK
#include "platform/storage/Json.h"
#include "platform/util/Log.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

const char* const kChain[] = {"Leader_Hero_Ahelaza", "Hero_Kai",  "Hero_Semu", "Hero_Trent", "Hero_Hawk",
                              "Hero_Taz",            "Hero_Poet", "Hero_Yoi",  "Hero_Leoka", "Hero_Helena"};
constexpr float kFieldHalf = 10.5f;          // a hero's centre inside the walls
// Neighbours keep about 1.25 along the path; round a corner the straight gap falls to 1.25 / √2.
constexpr float kNearest = 0.8f;
constexpr float kFarthest = 1.8f;            // a follower catching up after a corner stays within this
constexpr int kWindowWidth = 540, kWindowHeight = 960;
constexpr uintmax_t kSmallestPicture = 50 * 1024;  // a flat or empty frame compresses far below this

int faults = 0;
void Fault(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    ++faults;
}

std::optional<platform::Json> ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string error;
    auto json = platform::JsonParse(text, &error);
    if (!json) Fault(file.filename().string() + " is not readable JSON: " + (error.empty() ? "missing" : error));
    return json;
}

uint32_t BigEndian(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

void CheckPicture(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) {
        Fault("no screenshot at " + file.string());
        return;
    }
    const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(std::begin(png), std::end(png), head.begin())) Fault("the screenshot is not a PNG");
    uint32_t w = BigEndian(&head[16]), h = BigEndian(&head[20]);
    if (w != kWindowWidth || h != kWindowHeight)
        Fault("the screenshot is " + std::to_string(w) + "×" + std::to_string(h) + ", not the window's 540×960");
    if (std::filesystem::file_size(file) < kSmallestPicture) Fault("the screenshot is nearly empty");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s WORK\n", argv[0]);
        return 2;
    }
    const std::filesystem::path work = argv[1];
    platform::Log::SetQuiet(true);

    std::vector<platform::Json> heroes;
    if (auto scene = ReadJson(work / "scene.json"))
        for (const auto& object : *scene)
            if (object.value("tag", "") == "Hero") heroes.push_back(object);
    if (heroes.size() != std::size(kChain))
        Fault("the chain has " + std::to_string(heroes.size()) + " heroes, not 10");
    for (size_t i = 0; i < heroes.size() && i < std::size(kChain); ++i) {
        const auto& hero = heroes[i];
        std::string name = hero.value("name", "");
        if (name != kChain[i]) Fault("hero " + std::to_string(i) + " is " + name + ", expected " + kChain[i]);
        if (!hero.value("active", false)) Fault(name + " is not in play");
        float x = hero["position"][0].get<float>(), y = hero["position"][1].get<float>();
        if (std::fabs(x) > kFieldHalf || std::fabs(y) > kFieldHalf)
            Fault(name + " stands outside the field at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
        if (i == 0) continue;
        float px = heroes[i - 1]["position"][0].get<float>(), py = heroes[i - 1]["position"][1].get<float>();
        float gap = std::hypot(x - px, y - py);
        if (gap < kNearest || gap > kFarthest)
            Fault(name + " is " + std::to_string(gap) + " from the hero ahead, outside " + std::to_string(kNearest) +
                  " … " + std::to_string(kFarthest));
    }

    if (auto state = ReadJson(work / "state.json")) {
        const platform::Json gm = state->value("GameManager", platform::Json::object());
        if (gm.value("speed", 0.f) <= 0.f)
            Fault("the chain is not moving at the end (speed " + gm.value("speed", platform::Json()).dump() + ")");
    }

    CheckPicture(work / "full_chain.png");
    if (faults == 0)
        std::printf("a chain of 10 heroes on the field; picture in %s\n", (work / "full_chain.png").string().c_str());
    return faults == 0 ? 0 : 1;
}

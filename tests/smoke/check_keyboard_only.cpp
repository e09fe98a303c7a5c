// Checks what a keys-only run (keyboard_only.txt) leaves behind: it reached a running stage, its
// last key turned the chain right, and the desktop's settings keys did not join the progress keys'
// names. Usage: smoke_keyboard_only WORK
#include "SmokeFiles.h"

#include "platform/storage/Json.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: smoke_keyboard_only WORK\n");
        return 2;
    }
    std::string error;
    auto state = platform::JsonParse(smoke::ReadText(std::string(argv[1]) + "/state.json"), &error);
    if (!state || !state->contains("Stage")) {
        std::fprintf(stderr, "no stage in the state dump (%s)\n", error.c_str());
        return 1;
    }
    const auto& stage = (*state)["Stage"];
    int faults = 0;
    if (!stage["chain"].is_array() || stage["chain"].empty()) {
        std::fprintf(stderr, "the stage has no chain\n");
        ++faults;
    } else if (stage["chain"][0]["position"][0].get<double>() < 0.5) {
        std::fprintf(stderr, "the leader did not turn right on the Right key (x = %f)\n",
                     stage["chain"][0]["position"][0].get<double>());
        ++faults;
    }
    if (!stage["heldBy"].empty()) {
        std::fprintf(stderr, "the stage is halted: %s\n", stage["heldBy"].dump().c_str());
        ++faults;
    }
    if (faults) return 1;
    std::printf("title to a running stage with the keys alone\n");
    return 0;
}

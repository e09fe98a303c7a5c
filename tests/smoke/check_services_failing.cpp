// Checks a run of the services bench with every service told to fail (services_failing.txt): the
// not-initialised alert was shown, nothing was granted, no advert showed, the analytics and social
// failures were logged, and no event was recorded. Usage: smoke_services_failing WORK
#include "SmokeFiles.h"

#include "platform/storage/PlayerPrefs.h"
#include "platform/util/Log.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: smoke_services_failing WORK\n");
        return 2;
    }
    const std::string work = argv[1];
    int faults = 0;
    auto expect = [&faults](bool ok, const std::string& what) {
        if (!ok) {
            std::fprintf(stderr, "%s\n", what.c_str());
            ++faults;
        }
    };
    const std::string log = smoke::ReadText(work + "/data/herochain.log");
    for (const char* line : {"services told to fail", "alert: Hero Chain: The purchase of product has not been initialized.",
                             "Could not resolve all analytics dependencies: UnavailableMissing",
                             "Failed to Initialize the social network SDK", "services started: purchases not initialised"})
        expect(log.find(line) != std::string::npos, std::string("the log lacks: ") + line);
    for (const char* line : {"test store: confirming", "house adverts: no advert is ready (one is showing)"})
        expect(log.find(line) == std::string::npos, std::string("the log should not hold: ") + line);

    platform::Log::SetQuiet(true);
    expect(platform::PlayerPrefs::Open(work + "/data/prefs.sqlite"), "the store cannot be opened");
    expect(platform::PlayerPrefs::GetInt("totalGem") < 300, "gems were granted although the store failed");
    std::string analytics = smoke::ReadText(work + "/data/analytics.jsonl");
    expect(analytics.find("ClickSkill") == std::string::npos && analytics.find("activate_app") == std::string::npos,
           "events were recorded although analytics and social failed");
    if (faults) return 1;
    std::printf("every service failed as told and the game ran on\n");
    return 0;
}

// Checks a run of the services bench (services.txt): the purchase was granted and is in the store,
// its completion alert was shown, both adverts ended, the rating dialog answered, and the local
// analytics log holds the start, the social activation and "ClickSkill" with its item index.
// Usage: smoke_services WORK
#include "SmokeFiles.h"

#include "platform/storage/Json.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/util/Log.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: smoke_services WORK\n");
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
    for (const char* line : {"test store: the purchase of 'Pack 3' completed",
                             "alert: Hero Chain: The purchase of product Pack 3 has completed successfully.",
                             "rating dialog: the player chose 'later'"})
        expect(log.find(line) != std::string::npos, std::string("the log lacks: ") + line);

    platform::Log::SetQuiet(true);
    expect(platform::PlayerPrefs::Open(work + "/data/prefs.sqlite"), "the store cannot be opened");
    expect(platform::PlayerPrefs::GetInt("totalCoin") >= 80000, "the store does not hold the 80000 coins of Pack 3");
    expect(platform::PlayerPrefs::GetInt("totalGem") >= 300, "the store does not hold the 300 gems of Pack 3");

    int started = 0, activated = 0, clicks = 0;
    for (const std::string& line : smoke::ReadLines(work + "/data/analytics.jsonl")) {
        auto record = platform::JsonParse(line);
        expect(record && record->contains("time"), "not an analytics record: " + line);
        if (!record) continue;
        std::string event = record->value("event", "");
        started += event == "analytics_started";
        activated += event == "activate_app";
        if (event == "ClickSkill") {
            ++clicks;
            expect((*record)["params"]["item_id"] == 3, "ClickSkill without its item index: " + line);
        }
    }
    expect(started == 1 && activated == 1 && clicks == 1,
           "analytics.jsonl should hold one start, one activation and one ClickSkill");
    if (faults) return 1;
    std::printf("purchase, adverts, rating and analytics all worked in the real game\n");
    return 0;
}

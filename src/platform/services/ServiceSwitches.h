#pragma once
// Switches that make the desktop services fail on purpose, so that every failure path of the
// game's side can be run end to end: from the command line (`--offline`, `--fail LIST`) or the
// environment (HEROCHAIN_OFFLINE=1, HEROCHAIN_FAIL=LIST). LIST is comma-separated names:
//   purchases  the purchase service reports that it is not initialised
//   adverts    no advert is ever ready
//   analytics  the analytics dependency check reports a missing dependency
//   social     the social SDK's initialisation fails
//   all        every one of them
#include <string>
#include <vector>

namespace platform {

struct ServiceFailures {
    bool purchases = false;
    bool adverts = false;
    bool analytics = false;
    bool social = false;
};

class ServiceSwitches {
public:
    // Adds the failures named in `list` to `out`; false (with `error` naming the word) on an
    // unknown name.
    static bool Parse(const std::string& list, ServiceFailures& out, std::string& error);

    // The switches of this process: the command line's, plus the environment's. `--offline` (or
    // HEROCHAIN_OFFLINE=1) makes the device report no network. Logs what is switched on; an unknown
    // name in HEROCHAIN_FAIL is logged and ignored.
    static void Configure(bool offline, const std::vector<std::string>& failLists);

    static const ServiceFailures& Failures();
    static void SetFailures(ServiceFailures failures);  // tests
};

}  // namespace platform

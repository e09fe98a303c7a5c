/*
 * Keeps one process-wide set of failure switches, filled from the command line and the
 * environment. Configure gathers the lists through Parse, replaces the stored set and passes the
 * offline flag to Device; the services then read the set through Failures.
 */
#include "platform/services/ServiceSwitches.h"

#include "platform/device/Device.h"
#include "platform/util/Log.h"

#include <cstdlib>
#include <sstream>

namespace platform {
namespace {

ServiceFailures& Current() {
    static ServiceFailures failures;
    return failures;
}

std::string Trimmed(std::string word) {
    while (!word.empty() && (word.back() == ' ' || word.back() == '\t')) word.pop_back();
    size_t start = word.find_first_not_of(" \t");
    return start == std::string::npos ? std::string() : word.substr(start);
}

}  // namespace

// Stops at the first unknown word and keeps what came before it: "adverts,foo,social" sets
// adverts, returns false and does not reach social. Empty items are skipped, so an empty list
// succeeds.
bool ServiceSwitches::Parse(const std::string& list, ServiceFailures& out, std::string& error) {
    std::stringstream words(list);
    std::string word;
    while (std::getline(words, word, ',')) {
        word = Trimmed(word);
        if (word.empty()) continue;
        if (word == "purchases") out.purchases = true;
        else if (word == "adverts") out.adverts = true;
        else if (word == "analytics") out.analytics = true;
        else if (word == "social") out.social = true;
        else if (word == "all") out = {true, true, true, true};
        else {
            error = fmt::format("'{}' is no service that can be made to fail (purchases, adverts, analytics, social, all)", word);
            return false;
        }
    }
    return true;
}

void ServiceSwitches::Configure(bool offline, const std::vector<std::string>& failLists) {
    // Starts with everything off and adds each list in turn, so no source can switch off what
    // another switched on, and a repeated call replaces the earlier set.
    ServiceFailures failures;
    std::string error;
    for (const auto& list : failLists)
        if (!Parse(list, failures, error)) Log::Error("--fail: {}", error);
    if (const char* env = std::getenv("HEROCHAIN_FAIL"); env && *env)
        if (!Parse(env, failures, error)) Log::Error("HEROCHAIN_FAIL: {}", error);
    // A non-empty value other than "0" means offline; "0" does not cancel an offline argument that
    // is already true.
    if (const char* env = std::getenv("HEROCHAIN_OFFLINE"); env && *env && std::string(env) != "0") offline = true;
    Current() = failures;
    Device::SetOffline(offline);

    // Offline together with failing adverts is logged as "no network, no adverts".
    std::string on;
    auto add = [&on](bool set, const char* name) {
        if (set) on += on.empty() ? name : std::string(", ") + name;
    };
    add(offline, "no network");
    add(failures.purchases, "purchases not initialised");
    add(failures.adverts, "no adverts");
    add(failures.analytics, "analytics dependency missing");
    add(failures.social, "social start fails");
    if (!on.empty()) Log::Info("services told to fail: {}", on);
}

const ServiceFailures& ServiceSwitches::Failures() { return Current(); }

void ServiceSwitches::SetFailures(ServiceFailures failures) { Current() = failures; }

}  // namespace platform

/*
 * Answers questions about the device and hands links to the desktop. All overrides, the offline
 * switch and the recorded links share one state object, and a fact that is set there wins over
 * what the system reports. OpenURL first passes a link through RefusalOf, then either records it
 * or gives it to Launch, which starts xdg-open in a process of its own and waits only until that
 * start has worked or failed.
 */
#include "platform/device/Device.h"

#include "platform/util/Log.h"

#include <SDL.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <string_view>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr size_t kMaxUrlLength = 4096;

struct DeviceState {
    DeviceFacts facts;
    std::vector<std::string> openedUrls;
    bool offline = false;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// The link as it may appear in a log line: no control characters, not endless.
std::string Printable(const std::string& url) {
    std::string out;
    // Cut before escaping, since one control byte grows to four characters: a line feed becomes
    // \x0A.
    for (unsigned char c : url.substr(0, 200)) {
        if (c < 0x20 || c == 0x7F) out += fmt::format("\\x{:02X}", c);
        else out += static_cast<char>(c);
    }
    return url.size() > 200 ? out + "..." : out;
}

// Why the link is refused, or empty when it may be opened.
std::string RefusalOf(const std::string& url) {
    if (url.size() > kMaxUrlLength) return "it is too long";
    for (unsigned char c : url)
        if (c <= 0x20 || c >= 0x7F) return "it holds spaces, control or non-ASCII characters (percent-encode them)";
    std::string_view rest;
    // The scheme must come first, so an accepted link cannot begin with a dash and be read by
    // xdg-open as an option.
    if (StartsWithNoCase(url, "https://")) rest = std::string_view(url).substr(8);
    else if (StartsWithNoCase(url, "http://")) rest = std::string_view(url).substr(7);
    else if (StartsWithNoCase(url, "mailto:")) rest = std::string_view(url).substr(7);
    else return "only http, https and mailto links are opened";
    if (rest.empty() || rest.front() == '/') return "it names no host or address";
    return {};
}

// Starts xdg-open detached (a grandchild, so no zombie is left and the game never waits on the
// browser). A pipe closed on exec tells whether the program could be started at all.
bool Launch(const std::string& url) {
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        Log::Error("cannot open '{}': {}", url, std::strerror(errno));
        return false;
    }
    // Prepared before fork: the child only calls functions that are safe after fork.
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        // A new session detaches the browser from the game's terminal, so Ctrl+C there does not
        // reach it.
        setsid();
        pid_t grandchild = fork();
        if (grandchild == 0) {
            int devnull = open("/dev/null", O_RDWR);
            if (devnull >= 0) dup2(devnull, STDIN_FILENO);
            execvp(argv[0], argv);
        }
        // Here in the child, or in the grandchild when exec failed: report any failure, then leave.
        int err = errno;
        // A first child whose second fork worked (grandchild above 0) stays silent; only a failed
        // fork or a failed exec writes its errno.
        if (grandchild <= 0) {
            ssize_t ignored = write(report[1], &err, sizeof err);
            (void)ignored;
        }
        // Plain exit would run the game's exit handlers and flush its copied stdio buffers a
        // second time, so the child leaves with _exit.
        _exit(grandchild == 0 ? 127 : 0);
    }
    // The read below ends only when every write end is closed. Were this one left open, a
    // successful start would block the game for good.
    close(report[1]);
    if (child < 0) {
        close(report[0]);
        Log::Error("cannot open '{}': {}", url, std::strerror(errno));
        return false;
    }
    int status = 0;
    // Returns quickly, because the child exits without waiting for the grandchild. The exit status
    // is not looked at; the pipe carries the result.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int err = 0;
    ssize_t got;
    while ((got = read(report[0], &err, sizeof err)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    // A successful exec closes the pipe with nothing written, so the read gives 0 bytes; a full
    // int is the errno of a failed start.
    if (got == sizeof err) {
        Log::Error("cannot open '{}': xdg-open could not be started ({})", url, std::strerror(err));
        return false;
    }
    return true;
}

}  // namespace

std::string Device::Platform() {
    if (const auto& p = State().facts.platform) return *p;
    return SDL_GetPlatform();
}

std::string Device::SystemLanguage() {
    if (const auto& l = State().facts.systemLanguage) return *l;
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable that is set but empty counts as unset. The first filled one decides alone:
        // LANGUAGE=en with LANG=vi_VN gives English.
        if (!value || !*value) continue;
        return StartsWithNoCase(value, "vi") ? "Vietnamese" : "English";
    }
    return "English";
}

NetworkReachability Device::InternetReachability() {
    // Checked before the overridden reachability, so offline wins over both that and the real
    // interfaces.
    if (State().offline) return NetworkReachability::NotReachable;
    if (const auto& r = State().facts.reachability) return *r;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    for (ifaddrs* it = list; it && !up; it = it->ifa_next) {
        // An interface can be listed without an address, so the null test must come before the
        // family is read.
        if (!it->ifa_addr || (it->ifa_flags & IFF_LOOPBACK) || !(it->ifa_flags & IFF_UP)) continue;
        int family = it->ifa_addr->sa_family;
        up = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

std::string Device::Identifier() { return State().facts.identifier.value_or("com.herochain.game"); }

std::string Device::DisplayName() { return State().facts.displayName.value_or("Hero Chain"); }

bool Device::OpenURL(const std::string& url) {
    if (std::string why = RefusalOf(url); !why.empty()) {
        Log::Error("refused to open the link '{}': {}", Printable(url), why);
        return false;
    }
    auto& s = State();
    // Comes after the refusal check, so recorded links have passed the same rules as opened ones.
    if (s.facts.recordUrlsOnly) {
        s.openedUrls.push_back(url);
        return true;
    }
    return Launch(url);
}

// Replaces all facts at once, including any language set by OverrideLanguage, but leaves the
// offline switch and the recorded links alone.
void Device::Override(DeviceFacts facts) { State().facts = std::move(facts); }

void Device::OverrideLanguage(const std::string& language) { State().facts.systemLanguage = language; }

void Device::SetOffline(bool offline) { State().offline = offline; }

void Device::ResetOverrides() { State() = DeviceState{}; }

const std::vector<std::string>& Device::OpenedUrls() { return State().openedUrls; }

}  // namespace platform

#pragma once
// Facts about the device the game runs on, and opening links outside the game.
// Every fact can be overridden (tests, the simulator, screenshots in another language), and links
// can be recorded instead of opened, so that nothing here has to leave the process under test.
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

struct DeviceFacts {
    std::optional<std::string> platform{}, systemLanguage{}, identifier{}, displayName{};
    std::optional<NetworkReachability> reachability{};
    bool recordUrlsOnly = false;  // OpenURL records accepted links instead of launching a browser
};

class Device {
public:
    // "Linux", "Windows", "Mac OS X", "Android", "iOS" (SDL's names).
    static std::string Platform();
    // "Vietnamese" when the user's locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG: the first one set)
    // starts with "vi", else "English": the two languages the game ships.
    static std::string SystemLanguage();
    // On desktop: via the local network when an interface other than loopback is up with an address.
    // --offline (or a test) forces NotReachable whatever the device reports.
    static NetworkReachability InternetReachability();
    static void SetOffline(bool offline);
    static std::string Identifier();   // "com.herochain.game"
    static std::string DisplayName();  // "Hero Chain"

    // Opens an http, https or mailto link with the desktop's handler (xdg-open, given the link as
    // one argument, never through a shell). Anything else, or a link with spaces or control
    // characters, is refused and logged. True when the link was handed over (or recorded).
    static bool OpenURL(const std::string& url);

    static void Override(DeviceFacts facts);
    // Only the system language (the player's language choice), keeping the other overrides.
    static void OverrideLanguage(const std::string& language);
    // Back to the real facts; also forgets the recorded links.
    static void ResetOverrides();
    static const std::vector<std::string>& OpenedUrls();
};

}  // namespace platform

#include "platform/device/Device.h"

#include "platform/storage/TempFolder.h"
#include "platform/util/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

using platform::Device;
using platform::DeviceFacts;
using platform::Log;
using platform::NetworkReachability;

namespace {

// Lets a test change environment variables, overrides and the log without the next test noticing.
class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Log::StartCapture();
        // An unset variable is kept as nullopt, apart from one set to an empty text, so that each
        // can be restored as it was. The value is copied because getenv's pointer may not survive
        // a later setenv.
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG", "PATH"}) {
            const char* value = std::getenv(name);
            saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved) {
            // The final 1 makes setenv replace the value a test left behind.
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
        Device::ResetOverrides();
        Log::StopCapture();
        Log::SetQuiet(false);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

}  // namespace

// Overrides every fact checked here, then resets them. The first expectations hold only when the
// tests run on Linux.
TEST_F(DeviceTest, FactsAreRealUntilOverriddenAndBackAfterReset) {
    EXPECT_EQ(Device::Platform(), "Linux");
    EXPECT_EQ(Device::Identifier(), "com.herochain.game");
    EXPECT_EQ(Device::DisplayName(), "Hero Chain");
    Device::Override({.platform = "Android", .systemLanguage = "Vietnamese", .identifier = "x.y",
                      .displayName = "HC", .reachability = NetworkReachability::ReachableViaCarrierDataNetwork});
    EXPECT_EQ(Device::Platform(), "Android");
    EXPECT_EQ(Device::SystemLanguage(), "Vietnamese");
    EXPECT_EQ(Device::Identifier(), "x.y");
    EXPECT_EQ(Device::DisplayName(), "HC");
    EXPECT_EQ(Device::InternetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
    Device::ResetOverrides();
    EXPECT_EQ(Device::Platform(), "Linux");
    EXPECT_EQ(Device::DisplayName(), "Hero Chain");
}

TEST_F(DeviceTest, TheSystemLanguageComesFromTheFirstLocaleVariableSet) {
    // A nullptr means the variable is unset, an empty text means it is set but empty.
    struct Case {
        const char *language, *lcAll, *lcMessages, *lang, *expected;
    };
    // The variables stand in order of precedence. LANGUAGE may be a list, and the first entry of
    // "vi:en" decides. The German LC_ALL gives English although LC_MESSAGES says vi_VN: an
    // unsupported language ends the search instead of passing it on.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "vi_VN.UTF-8", "Vietnamese"},
        {nullptr, nullptr, nullptr, "en_GB.UTF-8", "English"},
        {"vi:en", nullptr, nullptr, "en_US.UTF-8", "Vietnamese"},
        {"", "", "vi_VN", "en_US", "Vietnamese"},  // empty variables do not count
        {nullptr, "de_DE.UTF-8", "vi_VN", nullptr, "English"},
        {nullptr, nullptr, nullptr, nullptr, "English"},
        {nullptr, nullptr, nullptr, "C", "English"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lang ? c.lang : "-") + " / " + (c.language ? c.language : "-"));
        const std::pair<const char*, const char*> vars[] = {
            {"LANGUAGE", c.language}, {"LC_ALL", c.lcAll}, {"LC_MESSAGES", c.lcMessages}, {"LANG", c.lang}};
        // All four are set or removed in every pass, else a value from the case before would leak
        // into this one.
        for (auto [name, value] : vars) {
            if (value) setenv(name, value, 1);
            else unsetenv(name);
        }
        EXPECT_EQ(Device::SystemLanguage(), c.expected);
    }
}

TEST_F(DeviceTest, OnlyWebAndMailLinksAreOpened) {
    // Accepted links are put in a list and no opener is started, so the test opens no browser.
    Device::Override({.recordUrlsOnly = true});
    const std::vector<std::string> accepted = {
        "https://play.google.com/store/apps/details?id=com.herochain.game",
        "http://example.com",
        "HTTPS://EXAMPLE.COM/a",
        "mailto:support@herochain.example?subject=Hero%20Chain",
        "https://example.com/?q=$(reboot);x`id`",  // harmless: no shell ever sees it
    };
    // Covers other schemes, a missing host or address, a leading dash, blanks, control characters,
    // bytes outside ASCII and excessive length. The explicit length 22 (20 characters, the NUL and
    // the x) keeps the NUL inside the string; without it the text would end there and be an
    // ordinary link.
    const std::string refused[] = {
        "",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "ftp://example.com",
        "https://",
        "http:///etc/passwd",
        "mailto:",
        "-https://example.com",
        "https://example.com/a b",
        "https://example.com/\n--help",
        std::string("https://example.com/\0x", 22),
        "https://example.com/\xC3\xA9",
        "https://example.com/" + std::string(5000, 'a'),
    };
    for (const auto& url : accepted) EXPECT_TRUE(Device::OpenURL(url)) << url;
    for (const auto& url : refused) EXPECT_FALSE(Device::OpenURL(url)) << url;
    // Equality also shows that no refused link was recorded and that the accepted ones keep their
    // order and spelling, capitals included.
    EXPECT_EQ(Device::OpenedUrls(), accepted);
    EXPECT_TRUE(Log::CapturedContains("refused to open the link 'file:///etc/passwd'"));
    EXPECT_TRUE(Log::CapturedContains("\\x0A--help"));  // the log line itself stays one line
}

TEST_F(DeviceTest, ALinkReachesTheOpenerAsOneArgumentOrTheFailureIsLogged) {
    TempFolder bin;
    const std::string url = "https://example.com/?q=a;b&c=$(id)|'x'";
    // The script writes its argument count and first argument to a file beside itself. It needs
    // nothing from PATH, as /bin/sh is named in full and printf is built into the usual shells.
    TempFolder::Write(bin / "xdg-open", "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$0.args\"\n");
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    setenv("PATH", bin.path().c_str(), 1);
    ASSERT_TRUE(Device::OpenURL(url));
    const auto args = bin / "xdg-open.args";
    // The opener runs on its own, so its file may appear after OpenURL has returned. Waits at most
    // 500 × 10 ms = 5 s.
    for (int i = 0; i < 500 && TempFolder::Read(args).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // A count of 1 with the text unchanged shows that no character of the link was split or
    // expanded.
    EXPECT_EQ(TempFolder::Read(args), "1|" + url);

    TempFolder empty;
    // With only an empty folder in PATH there is no opener to find.
    setenv("PATH", empty.path().c_str(), 1);
    EXPECT_FALSE(Device::OpenURL("https://example.com"));
    EXPECT_TRUE(Log::CapturedContains("xdg-open could not be started"));
}

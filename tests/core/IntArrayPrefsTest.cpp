/*
 * Checks how int arrays are kept as Base64 text in the preferences. Encode and Decode convert
 * between a list and its text, while Store and Read work through PlayerPrefs under a key. Decode
 * returns no value for malformed text and logs the key; Read turns that into an empty list. The
 * fixture gives each test an in-memory store and a running log capture, so a test can also demand
 * that nothing was logged.
 */
#include "core/IntArrayPrefs.h"

#include "platform/storage/Base64.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/util/Log.h"

#include <gtest/gtest.h>

#include <climits>

using platform::Log;
using platform::PlayerPrefs;

namespace {

class IntArrayPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Log::StartCapture();
        PlayerPrefs::UseMemory();
    }
    void TearDown() override {
        PlayerPrefs::Close();
        Log::StopCapture();
        Log::SetQuiet(false);
    }
};

}  // namespace

// The stored text of the format, worked out by hand: tag 01, then each element least significant
// byte first.
TEST_F(IntArrayPrefsTest, EncodesTheTagByteAndLittleEndianElements) {
    struct Case {
        std::vector<int> values;
        std::vector<uint8_t> bytes;
        const char* text;
    };
    // An array of N elements takes 1 + 4·N bytes, which also sets the padding: three elements make
    // 13 bytes and end in two '=' signs, two make 9 and need none.
    const Case cases[] = {
        {{0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "AQAAAAAAAAAAAAAAAAAAAAA="},
        {{2, 0, 1}, {1, 2, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}, "AQIAAAAAAAAAAQAAAA=="},
        {{}, {1}, "AQ=="},
        {{0x01020304}, {1, 4, 3, 2, 1}, "AQQDAgE="},
        {{-1}, {1, 0xFF, 0xFF, 0xFF, 0xFF}, "Af////8="},
        {{INT_MIN, INT_MAX}, {1, 0, 0, 0, 0x80, 0xFF, 0xFF, 0xFF, 0x7F}, "AQAAAID///9/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = IntArrayPrefs::Encode(c.values);
        EXPECT_EQ(text, c.text);
        // Decoding the text without IntArrayPrefs checks the two hand-written columns against each
        // other.
        EXPECT_EQ(platform::Base64::Decode(text), c.bytes);
        EXPECT_EQ(IntArrayPrefs::Decode("k", c.text), c.values);
    }
    // A lone tag byte is an array of nothing, not a fault.
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(IntArrayPrefsTest, MalformedTextDecodesToNothingAndNamesTheKey) {
    struct Case {
        const char* text;
        const char* logged;
    };
    // Length and tag are separate checks: the texts with tag 2 and tag 0 hold 5 bytes, a valid
    // length. The first of the Base64 cases is the encoding of {2, 0, 1} without its padding,
    // which is required.
    const Case cases[] = {
        {"AQI=", "Corrupt preference file for unlockHero"},          // 2 bytes: not 1 + 4·N
        {"AQEAAAACAAAAAw==", "Corrupt preference file for unlockHero"},  // a cut-off last element
        {"", "Corrupt preference file for unlockHero"},              // not even the tag
        {"AgAAAAA=", "unlockHero is not a Int32 array"},             // tag 2
        {"AAAAAAA=", "unlockHero is not a Int32 array"},             // tag 0
        {"AQIAAAAAAAAAAQAAAA", "Corrupt preference file for unlockHero: the stored text is not Base64"},
        {"AQ ==", "Corrupt preference file for unlockHero: the stored text is not Base64"},
        {"1,1,1,0", "Corrupt preference file for unlockHero: the stored text is not Base64"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Several cases expect the same words, so each starts its own capture; a message left from
        // an earlier case must not satisfy the check.
        Log::StartCapture();
        EXPECT_EQ(IntArrayPrefs::Decode("unlockHero", c.text), std::nullopt);
        EXPECT_TRUE(Log::CapturedContains(c.logged));
        PlayerPrefs::SetString("unlockHero", c.text);
        EXPECT_EQ(IntArrayPrefs::Read("unlockHero"), std::vector<int>{});
    }
}

TEST_F(IntArrayPrefsTest, ReadGivesNothingForAMissingKeyOrANumberAndStorePutsTheText) {
    EXPECT_EQ(IntArrayPrefs::Read("levelItemSupport"), std::vector<int>{});
    EXPECT_TRUE(Log::Captured().empty());

    // A missing key is normal and stays silent, but a number under the key is logged, although
    // both read as an empty list.
    PlayerPrefs::SetInt("levelItemSupport", 7);
    EXPECT_EQ(IntArrayPrefs::Read("levelItemSupport"), std::vector<int>{});
    EXPECT_TRUE(Log::CapturedContains("Corrupt preference file for levelItemSupport"));

    const std::vector<int> levels{2, 3, 1, 5, 1, 4, 2};
    EXPECT_TRUE(IntArrayPrefs::Store("levelItemSupport", levels));
    EXPECT_EQ(PlayerPrefs::GetString("levelItemSupport"), "AQIAAAADAAAAAQAAAAUAAAABAAAABAAAAAIAAAA=");
    EXPECT_EQ(IntArrayPrefs::Read("levelItemSupport"), levels);
}

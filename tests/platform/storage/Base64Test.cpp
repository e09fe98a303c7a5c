#include "platform/storage/Base64.h"

#include <gtest/gtest.h>

using platform::Base64;

namespace {

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

}  // namespace

TEST(Base64, TheStandardTestVectorsGoBothWays) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (auto [plain, encoded] : vectors) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(Base64::Encode(Bytes(plain)), encoded);
        EXPECT_EQ(Base64::Decode(encoded), Bytes(plain));
    }
}

TEST(Base64, EveryByteValueSurvivesARoundTrip) {
    std::vector<uint8_t> all;
    for (int i = 0; i < 256; ++i) all.push_back(uint8_t(255 - i));
    std::string text = Base64::Encode(all);
    EXPECT_NE(text.find('+'), std::string::npos);
    EXPECT_NE(text.find('/'), std::string::npos);
    EXPECT_EQ(Base64::Decode(text), all);
}

TEST(Base64, StoredIntArraysDecodeToTheirBytes) {
    // The encoded form of the int array 2, 0, 1: tag 1, then three little-endian 32-bit ints.
    const std::vector<uint8_t> bytes = {1, 2, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
    std::string text = Base64::Encode(bytes);
    EXPECT_EQ(text.size(), 20u);
    EXPECT_TRUE(text.ends_with("=="));
    EXPECT_EQ(Base64::Decode(text), bytes);
}

TEST(Base64, MalformedTextIsRefusedRatherThanGuessed) {
    const char* malformed[] = {
        "Zg",         // length not a multiple of four
        "Zm9vY",      // same
        "Zg=",        // padding that makes a wrong length
        "Zm9v\n",     // trailing line break
        "Zm 9v",      // space inside
        " Zm9v",      // leading space
        "Zm9v\tYmFy", // tab
        "Zm9-",       // URL-safe alphabet is not ours
        "Zm9_",
        "Zm9*",
        "Z===",       // three padding characters
        "====",
        "Zg==Zm8=",   // padding in the middle
        "Z=g=",
        "Zh==",       // non-zero bits under the padding: "Zg==" is the only spelling of "f"
        "Zm9=",       // same for two bytes ("Zm8=")
        "Zm9v\xC3\xA9", // non-ASCII
    };
    for (const char* text : malformed) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Base64::Decode(text), std::nullopt);
    }
    EXPECT_EQ(Base64::Decode(std::string_view("Zm9v\0\0\0\0", 8)), std::nullopt);  // NUL bytes
}

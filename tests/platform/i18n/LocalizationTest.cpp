/*
 * Checks how a key becomes a text: looked up in the current language, then in English, then shown
 * as the key itself, with numbered placeholders filled in. Most tests use a few terms set by the
 * fixture, one loads deliberately broken files from a temporary folder, and the last reads the
 * shipped language files and checks their layout line by line. The terms, the current language and
 * the log are static, so the fixture sets all of them up again before every test. Problems are
 * expected to appear in the log, never as exceptions.
 */
#include "platform/i18n/Localization.h"

#include "platform/storage/Paths.h"
#include "platform/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

using platform::Localization;
using platform::Log;

namespace {

// Gives each test two small languages and a captured log.
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        // Makes messages that are logged only once count as new again, so a test that counts them
        // does not depend on the tests before it.
        Log::ResetOnce();
        Log::StartCapture();
        Localization::LoadFrom(folder.path());  // empty: starts from no terms
        // Vietnamese lacks two of these terms on purpose, which exercises the fallback, and "{0
        // coins" has no closing brace.
        Localization::SetTermsForTest("English", {{"UIText/Start", "START"},
                                                  {"UIText/Shop_NumberCoin", "{0} coins"},
                                                  {"UIText/Broken", "{0 coins"},
                                                  {"Map/Name", "Forest"}});
        Localization::SetTermsForTest("Vietnamese", {{"UIText/Start", "BẮT ĐẦU"},
                                                     {"UIText/Shop_NumberCoin", "{0} xu"}});
        Localization::SetLanguage("Vietnamese");
    }
    void TearDown() override {
        Log::StopCapture();
        Log::SetQuiet(false);
    }
    // Counts the lines that contain the text, not its occurrences: each comparison adds 0 or 1.
    int CountCaptured(std::string_view text) {
        int n = 0;
        for (const auto& line : Log::Captured()) n += line.find(text) != std::string::npos;
        return n;
    }
    TempFolder folder;
};

}  // namespace

TEST_F(LocalizationTest, TermsComeFromTheCurrentLanguageElseEnglishElseTheKey) {
    EXPECT_EQ(Localization::Get("UIText/Start"), "BẮT ĐẦU");
    EXPECT_EQ(Localization::Get("Map/Name"), "Forest");
    EXPECT_EQ(Localization::Get("Heroes/Name_Hero_11"), "Heroes/Name_Hero_11");
    // Asked for twice on purpose: the missing term must be logged once, not on each lookup.
    EXPECT_EQ(Localization::Get("Heroes/Name_Hero_11"), "Heroes/Name_Hero_11");
    EXPECT_EQ(CountCaptured("'Heroes/Name_Hero_11'"), 1);
    EXPECT_EQ(CountCaptured("'Map/Name'"), 1);
    EXPECT_TRUE(Localization::HasTerm("English", "Map/Name"));
    // HasTerm looks only in the language named, whereas Get found the same key through English.
    EXPECT_FALSE(Localization::HasTerm("Vietnamese", "Map/Name"));
}

TEST_F(LocalizationTest, AnUnknownLanguageFallsBackToEnglish) {
    // The fixture had chosen Vietnamese, so English here is the fallback and not just the earlier
    // language kept.
    Localization::SetLanguage("Klingon");
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    EXPECT_EQ(Localization::Get("UIText/Start"), "START");
    EXPECT_TRUE(Log::CapturedContains("'Klingon'"));
    EXPECT_EQ(Localization::Languages(), (std::vector<std::string>{"English", "Vietnamese"}));
}

TEST_F(LocalizationTest, FormatFillsNumberedPlaceholdersAndSurvivesBadTexts) {
    // Numbers go in plainly, without a thousands separator.
    EXPECT_EQ(Localization::Format("UIText/Shop_NumberCoin", 1500), "1500 xu");
    Localization::SetLanguage("English");
    EXPECT_EQ(Localization::Format("UIText/Shop_NumberCoin", 7), "7 coins");
    EXPECT_EQ(Localization::Format("UIText/Start"), "START");
    // A malformed text, a placeholder without its argument, a missing key full of braces:
    // each is shown as it stands and logged, never thrown.
    EXPECT_EQ(Localization::Format("UIText/Broken", 3), "{0 coins");
    EXPECT_EQ(Localization::Format("UIText/Shop_NumberCoin"), "{0} coins");
    // The missing key becomes the text to format, so its own braces must not be taken for a fatal
    // placeholder.
    EXPECT_EQ(Localization::Format("No/{1}"), "No/{1}");
    EXPECT_TRUE(Log::CapturedContains("'UIText/Broken'"));
}

TEST_F(LocalizationTest, ABrokenLanguageFileIsNamedWithThePlaceAndSkipped) {
    TempFolder::Write(folder / "English.json", "{\n  \"UIText/Start\": \"START\"\n}\n");
    TempFolder::Write(folder / "Vietnamese.json", "{\n  \"UIText/Start\": \"BẮT ĐẦU\",\n  oops\n}\n");
    TempFolder::Write(folder / "List.json", "[\"not\", \"an\", \"object\"]");
    TempFolder::Write(folder / "Numbers.json", "{\"UIText/Start\": 5, \"UIText/Ok\": \"OK\"}");
    TempFolder::Write(folder / "notes.txt", "not a language");
    EXPECT_TRUE(Localization::LoadFrom(folder.path()));
    // Vietnamese is gone although the fixture had set terms for it: loading replaces the earlier
    // languages, and a file that fails to parse gives none of its terms, not even the good one
    // before the error.
    EXPECT_EQ(Localization::Languages(), (std::vector<std::string>{"English", "Numbers"}));
    EXPECT_TRUE(Log::CapturedContains((folder / "Vietnamese.json").string() + "' skipped: parse error at line 3, column"));
    EXPECT_TRUE(Log::CapturedContains((folder / "List.json").string()));
    EXPECT_TRUE(Log::CapturedContains("'UIText/Start' is not a text"));
    EXPECT_TRUE(Localization::HasTerm("Numbers", "UIText/Ok"));
    // Only the bad entry of the file is dropped; its neighbour was kept.
    EXPECT_FALSE(Localization::HasTerm("Numbers", "UIText/Start"));
}

// The shipped files stay easy to merge and to review: one sorted term per line, every term in
// English, so no player ever sees a bare key.
TEST_F(LocalizationTest, TheShippedLanguagesLoadAndKeepOneSortedTermPerLine) {
    const auto dir = platform::Paths::AssetsDir() / "i18n";
    Log::StartCapture();
    ASSERT_TRUE(Localization::LoadFrom(dir));
    EXPECT_FALSE(Log::CapturedContains("[error]"));
    Localization::SetLanguage("Vietnamese");
    EXPECT_EQ(Localization::Get("UIText/Start"), "BẮT ĐẦU");
    Localization::SetLanguage("English");
    EXPECT_EQ(Localization::Get("UIText/Start"), "START");

    // Two spaces, a key of at least one character, a value that may be empty and an optional
    // comma. Escaped quotes are stepped over in pairs. The only capturing group is the key, and
    // the "re" delimiter is needed because the pattern itself contains a bracket followed by a
    // quote.
    const std::regex termLine(R"re(  "((?:[^"\\]|\\.)+)": "(?:[^"\\]|\\.)*",?)re");
    for (const auto& language : Localization::Languages()) {
        SCOPED_TRACE(language);
        std::ifstream in(dir / (language + ".json"));
        std::string line, previous;
        std::vector<std::string> lines;
        while (std::getline(in, line)) lines.push_back(line);
        // Must stop here on a short file: front and back of an empty vector are undefined.
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines.front(), "{");
        EXPECT_EQ(lines.back(), "}");
        // Skips the first and last lines, which hold the braces.
        for (size_t i = 1; i + 1 < lines.size(); ++i) {
            std::smatch m;
            ASSERT_TRUE(std::regex_match(lines[i], m, termLine)) << lines[i];
            // Strictly less, so a repeated key fails too. The empty start value sorts before any
            // key, and the comparison goes by bytes, not by a language's alphabet.
            EXPECT_LT(previous, m[1].str()) << "not sorted at " << lines[i];
            previous = m[1].str();
            EXPECT_TRUE(Localization::HasTerm("English", previous)) << previous << " has no English text";
        }
    }
}

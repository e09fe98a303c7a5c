// Every text the game shows must exist in every shipped language: the term keys written in the
// sources, the families of keys that code completes with an id ("Heroes/Name_Hero_" + id), and in
// each file the same keys with the same placeholders. A gap would show a bare key on screen, and a
// placeholder missing from one language would drop a number from that language's text.
#include "core/GameManager.h"
#include "services/LoadingScene.h"
#include "platform/storage/Json.h"

#include <gtest/gtest.h>
#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = HEROCHAIN_ASSETS_DIR;
const std::vector<std::string> kLanguages = {"English", "Vietnamese"};
constexpr int kMissionIds = 20;  // the mission ids the game counts, 0 … 19
const std::vector<std::string> kAttributes = {"Damage",      "Armor",        "AttackSpeed",    "Range",
                                              "SpeedBullet", "RadiusBullet", "ExplodeOnDeath", "HealOnHit",
                                              "FreezeOnHit", "RootOnHit",    "Level"};

using Terms = std::map<std::string, std::string>;

fs::path LanguageFile(const std::string& language) { return kAssets / "i18n" / (language + ".json"); }

Terms Load(const std::string& language) {
    std::ifstream in(LanguageFile(language), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto json = platform::JsonParse(text.str(), &error);
    Terms terms;
    if (!json || !json->is_object()) {
        ADD_FAILURE() << LanguageFile(language) << " does not load: " << error;
        return terms;
    }
    for (const auto& [key, value] : json->items())
        terms[key] = value.is_string() ? value.get<std::string>() : std::string();
    return terms;
}

const std::map<std::string, Terms>& Shipped() {
    static const std::map<std::string, Terms> shipped = [] {
        std::map<std::string, Terms> all;
        for (const auto& language : kLanguages) all[language] = Load(language);
        return all;
    }();
    return shipped;
}

std::vector<std::string> Numbers(int count) {
    std::vector<std::string> ids;
    for (int i = 0; i < count; ++i) ids.push_back(std::to_string(i));
    return ids;
}

// Key prefixes that code completes with an id, and every id it completes them with.
const std::map<std::string, std::vector<std::string>>& Families() {
    static const std::map<std::string, std::vector<std::string>> families = [] {
        std::vector<std::string> maps(GameManager::nameMap.begin(), GameManager::nameMap.end());
        const auto heroes = Numbers(GameManager::kHeroKinds);
        return std::map<std::string, std::vector<std::string>>{
            {"Heroes/Name_Hero_", heroes},
            {"Heroes/Name_Skill_Hero_", heroes},
            {"Heroes/Des_Skill_Hero_", heroes},
            {"Heroes/Info_Skill_Hero_", heroes},
            {"Map/Name_Map_", maps},
            {"Mission/Des_MainMission_", Numbers(kMissionIds)},
            {"UIText/Attribute_", kAttributes},
            {"UIText/Boost_", Numbers(GameManager::kBoosts)},
            {"UIText/Item_", Numbers(GameManager::kSupportItems)},
            {"UIText/ItemStat_", Numbers(GameManager::kSupportItems)},
            {"UIText/Tip_", Numbers(LoadingScene::kTipCount)},
        };
    }();
    return families;
}

struct Use {
    std::string key;
    std::string where;  // file:line
};

// String literals in src/ that start with a term prefix. Comments count too: a key named in a
// comment is a promise to the reader that it exists.
std::vector<Use> TermsInSources() {
    static const std::regex literal(R"re("((?:Heroes|Map|Mission|Notification|UIText)/[^"\\\n]*)")re");
    std::vector<Use> uses;
    for (const auto& entry : fs::recursive_directory_iterator(kAssets.parent_path() / "src")) {
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n)
            for (std::sregex_iterator m(line.begin(), line.end(), literal), end; m != end; ++m)
                uses.push_back({(*m)[1].str(), fs::relative(entry.path(), kAssets.parent_path()).string() + ":" +
                                                   std::to_string(n)});
    }
    return uses;
}

std::set<std::string> Placeholders(const std::string& text) {
    static const std::regex placeholder(R"(\{\d+[^}]*\})");
    std::set<std::string> found;
    for (std::sregex_iterator m(text.begin(), text.end(), placeholder), end; m != end; ++m) found.insert(m->str());
    return found;
}

// A combining accent (U+0300 … U+036F) after its letter instead of the composed letter (NFC): many
// fonts draw the pair badly, and the same word would not compare equal to its composed spelling.
bool HasCombiningAccent(const std::string& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]), next = static_cast<unsigned char>(text[i + 1]);
        if (lead == 0xCC || (lead == 0xCD && next < 0xB0)) return true;
    }
    return false;
}

}  // namespace

TEST(Terms, EveryKeyWrittenInTheSourcesExistsInEveryLanguage) {
    const auto uses = TermsInSources();
    ASSERT_FALSE(uses.empty()) << "no term key found under " << kAssets.parent_path() / "src";
    for (const auto& use : uses) {
        const char last = use.key.back();
        if (last == '_' || last == '/') {
            EXPECT_TRUE(Families().contains(use.key))
                << use.where << " completes \"" << use.key << "\" with an id: add its family and ids to Families() "
                << "in this test, and the terms to every language";
            continue;
        }
        for (const auto& [language, terms] : Shipped())
            EXPECT_TRUE(terms.contains(use.key))
                << LanguageFile(language) << " has no \"" << use.key << "\" (used at " << use.where << ")";
    }
}

TEST(Terms, EveryFamilyCompletedWithAnIdHasATermForEachId) {
    for (const auto& [prefix, ids] : Families())
        for (const auto& id : ids)
            for (const auto& [language, terms] : Shipped())
                EXPECT_TRUE(terms.contains(prefix + id)) << LanguageFile(language) << " has no \"" << prefix + id << "\"";
}

// Texts are formatted with fmt: a stray brace would throw, and a placeholder that one language
// lacks (or adds) would drop a number or show "{1}" to the players of that language.
TEST(Terms, TheLanguagesHaveTheSameKeysPlaceholdersAndWellFormedTexts) {
    const Terms& english = Shipped().at("English");
    for (const auto& [language, terms] : Shipped()) {
        for (const auto& [key, text] : english)
            EXPECT_TRUE(terms.contains(key)) << LanguageFile(language) << " has no \"" << key << "\"";
        for (const auto& [key, text] : terms) {
            const auto where = [&] { return LanguageFile(language).string() + ": \"" + key + "\""; };
            EXPECT_TRUE(english.contains(key)) << where() << " is not in English";
            EXPECT_FALSE(text.empty()) << where() << " is empty or not a text";
            if (english.contains(key)) {
                EXPECT_EQ(Placeholders(text), Placeholders(english.at(key))) << where() << " placeholders differ";
            }
            EXPECT_NO_THROW((void)fmt::format(fmt::runtime(text), 0, 0, 0)) << where() << " is not a valid format";
            EXPECT_FALSE(HasCombiningAccent(text)) << where() << " is not in composed form (NFC)";
        }
    }
}

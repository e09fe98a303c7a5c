/*
 * Holds the loaded terms by language, the current language and a revision counter in one shared
 * state. LoadFrom fills the table from a folder, SetLanguage picks the table to read first, and
 * Get looks there, then in English, then gives back the key. Load before choosing a language:
 * SetLanguage accepts only names already in the table and otherwise switches to English.
 */
#include "platform/i18n/Localization.h"

#include "platform/storage/Json.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace platform {
namespace {

using Terms = std::map<std::string, std::string, std::less<>>;

struct LocalizationState {
    std::map<std::string, Terms> languages;
    std::string current = Localization::kFallbackLanguage;
    unsigned long long revision = 0;
};

LocalizationState& State() {
    static LocalizationState state;
    return state;
}

// Looks in this one language, without fallback. The pointer leads into the table and holds only
// until that language's terms are replaced or cleared, which is why Get returns a copy.
const std::string* Find(const std::string& language, const std::string& key) {
    const auto& languages = State().languages;
    auto lang = languages.find(language);
    if (lang == languages.end()) return nullptr;
    auto term = lang->second.find(key);
    return term == lang->second.end() ? nullptr : &term->second;
}

// One language file; nullopt (logged) when it cannot be used at all.
std::optional<Terms> ReadLanguage(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("cannot read the language file '{}'", file.string());
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto json = JsonParse(text.str(), &error);
    if (!json) {
        Log::Error("language file '{}' skipped: {}", file.string(), error);
        return std::nullopt;
    }
    if (!json->is_object()) {
        Log::Error("language file '{}' skipped: it must be one JSON object of \"key\": \"text\" pairs",
                   file.string());
        return std::nullopt;
    }
    Terms terms;
    for (const auto& [key, value] : json->items()) {
        // One bad value costs only its own term; the rest of the file is still used.
        if (value.is_string()) terms.emplace(key, value.get<std::string>());
        else Log::Error("language file '{}': the term '{}' is not a text and is skipped", file.string(), key);
    }
    return terms;
}

}  // namespace

bool Localization::LoadFrom(const std::filesystem::path& dir) {
    auto& s = State();
    // Raised even if the load then fails, because the old terms are gone either way. The current
    // language is left as it was, so a reload keeps the player's choice.
    ++s.revision;
    s.languages.clear();
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // A folder that cannot be opened gives an empty iteration instead of an exception, and the
    // checks below then log it. The extension must match exactly, so "English.JSON" is passed
    // over.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.path().extension() == ".json" && entry.is_regular_file(ec)) files.push_back(entry.path());
    if (ec) Log::Error("cannot list the language folder '{}': {}", dir.string(), ec.message());
    // Directory order is unspecified; sorting makes files load, and their errors appear in the
    // log, in the same order each time.
    std::sort(files.begin(), files.end());
    for (const auto& file : files)
        if (auto terms = ReadLanguage(file)) s.languages.insert_or_assign(file.stem().string(), std::move(*terms));
    if (s.languages.empty()) Log::Error("no language file found in '{}'", dir.string());
    else if (!s.languages.contains(kFallbackLanguage))
        Log::Error("'{}' has no {}.json: terms missing in a language will show as their keys", dir.string(),
                   kFallbackLanguage);
    return !s.languages.empty();
}

void Localization::SetLanguage(const std::string& name) {
    auto& s = State();
    ++s.revision;
    if (s.languages.contains(name)) {
        s.current = name;
        return;
    }
    Log::Warning("no language '{}' is loaded; using {}", name, kFallbackLanguage);
    // The previous language is not kept: asking for an unknown one while Vietnamese is current
    // switches to English.
    s.current = kFallbackLanguage;
}

std::string Localization::CurrentLanguage() { return State().current; }

std::vector<std::string> Localization::Languages() {
    std::vector<std::string> names;
    for (const auto& [name, terms] : State().languages) names.push_back(name);
    return names;
}

std::string Localization::Get(const std::string& key) {
    const std::string& current = State().current;
    if (const std::string* text = Find(current, key)) return *text;
    if (const std::string* english = Find(kFallbackLanguage, key)) {
        // The log key includes the language, so a term missing in two languages is reported for
        // each. When the current language is English, this lookup repeats the first one and falls
        // through to the key.
        Log::WarningOnce("i18n:" + current + ":" + key,
                         fmt::format("no {} text for the term '{}'; showing the English one", current, key));
        return *english;
    }
    Log::WarningOnce("i18n::" + key,
                     fmt::format("no text for the term '{}' in any language; showing the key (add it to "
                                 "assets/i18n/{}.json)",
                                 key, kFallbackLanguage));
    return key;
}

bool Localization::HasTerm(const std::string& language, const std::string& key) {
    return Find(language, key) != nullptr;
}

void Localization::SetTermsForTest(const std::string& language, std::map<std::string, std::string> terms) {
    // Swaps the whole table of that language, so terms absent from the new map are gone, not
    // merged.
    State().languages.insert_or_assign(language, Terms(terms.begin(), terms.end()));
    ++State().revision;
}

unsigned long long Localization::Revision() { return State().revision; }

void Localization::ReportBadFormat(const std::string& key, const std::string& text, const char* why) {
    // Keyed by the term alone, so a term that is broken in several languages is reported for the
    // first one met.
    Log::ErrorOnce("i18n-format:" + key,
                   fmt::format("the text of the term '{}' (\"{}\") is not a valid format ({}); shown unformatted",
                               key, text, why));
}

}  // namespace platform

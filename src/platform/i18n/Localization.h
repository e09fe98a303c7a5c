#pragma once
// Texts shown to the player, by term key ("UIText/Start", "Heroes/Name_Hero_0").
// Each language is one flat JSON object in a file named after it: assets/i18n/English.json,
// assets/i18n/Vietnamese.json. English is the reference: a term that the current language lacks is
// shown in English, and a term that no language has is shown as its key, so a gap is visible on
// screen and named once in the log, never a crash or an empty label.
#include "platform/util/Log.h"

#include <fmt/format.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace platform {

class Localization {
public:
    static constexpr const char* kFallbackLanguage = "English";

    // Replaces all terms with the *.json files of dir. A broken file is logged with its name and
    // the position of the fault and skipped; a value that is not text is logged and skipped.
    // True when at least one language was loaded.
    static bool LoadFrom(const std::filesystem::path& dir);
    // An unknown language falls back to English (logged).
    static void SetLanguage(const std::string& name);
    static std::string CurrentLanguage();
    // The loaded languages, sorted by name.
    static std::vector<std::string> Languages();

    // The term in the current language, else in English, else the key itself.
    static std::string Get(const std::string& key);
    // The term with {0}, {1} … replaced by args. A term whose text is not a valid format (or asks
    // for more arguments than given) is logged once and returned unformatted.
    template <class... A> static std::string Format(const std::string& key, A&&... args) {
        std::string text = Get(key);
        try {
            return fmt::format(fmt::runtime(text), std::forward<A>(args)...);
        } catch (const fmt::format_error& e) {
            ReportBadFormat(key, text, e.what());
            return text;
        }
    }
    static bool HasTerm(const std::string& language, const std::string& key);
    // Goes up whenever a term's text may have changed (terms loaded or replaced, language
    // switched), so that what shows a term can keep its text until then.
    static unsigned long long Revision();

    // Replaces the terms of one language (adding the language if new).
    static void SetTermsForTest(const std::string& language, std::map<std::string, std::string> terms);

private:
    static void ReportBadFormat(const std::string& key, const std::string& text, const char* why);
};

}  // namespace platform

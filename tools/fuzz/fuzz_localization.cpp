// A language file of any content: loading it must log and skip what it cannot use, and every term
// it does hold must be safe to show and to format, however its text is written.
#include "platform/i18n/Localization.h"
#include "platform/storage/Json.h"
#include "platform/util/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The localisation reads whole folders, so each input is written as the one file of a folder.
std::filesystem::path g_folder;
constexpr size_t kTermsTried = 16;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    platform::Log::SetQuiet(true);
    std::string pattern = (std::filesystem::temp_directory_path() / "herochain-fuzz-i18n-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    g_folder = pattern;
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(g_folder, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    platform::Log::ResetOnce();
    {
        std::ofstream file(g_folder / "English.json", std::ios::binary | std::ios::trunc);
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    using platform::Localization;
    bool loaded = Localization::LoadFrom(g_folder);
    Localization::SetLanguage("Vietnamese");  // not there: falls back to English

    auto json = platform::JsonParse(text);
    if (loaded != (json && json->is_object())) __builtin_trap();
    if (!loaded) return 0;
    size_t tried = 0;
    for (const auto& [key, value] : json->items()) {
        if (++tried > kTermsTried) break;
        std::string shown = Localization::Get(key);
        if (value.is_string() && shown != value.get<std::string>()) __builtin_trap();
        (void)Localization::Format(key, 12, "Kai", 2.5f);
    }
    return 0;
}

#pragma once
// The game's log: every line goes to stderr and, once a data folder is known, to "herochain.log"
// in it. Messages are formatted with fmt ("{}" placeholders). Tests can capture the lines.
#include <fmt/format.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    template <typename... Args> static void Info(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args> static void Warning(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args> static void Error(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }
    // Logs the message only the first time this key is seen in the process (or since ResetOnce).
    static void ErrorOnce(const std::string& key, const std::string& message);
    static void WarningOnce(const std::string& key, const std::string& message);

    static void Write(LogLevel level, const std::string& message);

    // Opens (appends to) the log file; until then lines go to stderr only.
    static void SetFile(const std::filesystem::path& file);
    static void CloseFile();
    // Silences stderr (the file and capture still get every line). Tests use it to keep output short.
    static void SetQuiet(bool quiet);

    // Capture for tests: every line written from now on is kept until StopCapture.
    static void StartCapture();
    static std::vector<std::string> StopCapture();
    static const std::vector<std::string>& Captured();
    // True when a captured line contains the text.
    static bool CapturedContains(std::string_view text);
    static void ResetOnce();
};

}  // namespace platform

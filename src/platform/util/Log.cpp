/*
 * Formats each message into one tagged line and sends it to stderr, the open file and the capture
 * list, as the current settings say. The settings, the captured lines and the set of seen keys
 * live in one shared state with a mutex. The once-only calls check their key there first and then
 * go through the same Write.
 */
#include "platform/util/Log.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <mutex>
#include <unordered_set>

namespace platform {
namespace {

struct LogState {
    std::mutex mutex;
    std::ofstream file;
    bool quiet = false;
    bool capturing = false;
    std::vector<std::string> captured;
    std::unordered_set<std::string> once;
};

// Built on first use, so logging also works from other files' static initialisers.
LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace

void Log::Write(LogLevel level, const std::string& message) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::string line = fmt::format("[{}] {}", LevelName(level), message);
    if (!s.quiet) std::fprintf(stderr, "%s\n", line.c_str());
    if (s.file.is_open()) {
        std::time_t now = std::time(nullptr);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
        s.file << stamp << ' ' << line << '\n';
        // Flushed per line, so what was logged is handed to the system even if the process crashes
        // next.
        s.file.flush();
    }
    if (s.capturing) s.captured.push_back(line);
}

void Log::ErrorOnce(const std::string& key, const std::string& message) {
    {
        // The inner block releases the lock before Write takes the same non-recursive mutex;
        // holding it would deadlock. WarningOnce shares the key set, so a key used there silences
        // this call too.
        auto& s = State();
        std::lock_guard lock(s.mutex);
        if (!s.once.insert(key).second) return;
    }
    Write(LogLevel::Error, message);
}

void Log::WarningOnce(const std::string& key, const std::string& message) {
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        if (!s.once.insert(key).second) return;
    }
    Write(LogLevel::Warning, message);
}

void Log::SetFile(const std::filesystem::path& file) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // An open stream cannot be opened again, so the old file is closed first. Closing with no file
    // open sets the fail bit, which clear removes.
    s.file.close();
    s.file.clear();
    s.file.open(file, std::ios::app);
}

void Log::CloseFile() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.file.close();
}

void Log::SetQuiet(bool quiet) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.quiet = quiet;
}

void Log::StartCapture() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.capturing = true;
    s.captured.clear();
}

std::vector<std::string> Log::StopCapture() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.capturing = false;
    return std::move(s.captured);
}

const std::vector<std::string>& Log::Captured() { return State().captured; }

// Searches whole lines including the level tag, so "[error]" matches a captured error.
bool Log::CapturedContains(std::string_view text) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    for (const auto& line : s.captured)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

void Log::ResetOnce() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.once.clear();
}

}  // namespace platform

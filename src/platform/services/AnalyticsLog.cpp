/*
 * Appends records to a file as JSON lines. Each call opens the file anew while holding lock_, so
 * threads sharing one log cannot mix their lines.
 */
#include "platform/services/AnalyticsLog.h"

#include "platform/storage/Paths.h"
#include "platform/util/Log.h"

#include <chrono>
#include <ctime>
#include <fstream>

namespace platform {
namespace {

std::string UtcNow() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    // The variant that fills the caller's struct, because the time is taken outside the lock.
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace

std::filesystem::path AnalyticsLog::DefaultPath() { return Paths::DataDir() / "analytics.jsonl"; }

// Append mode creates a missing file and leaves existing contents alone.
bool AnalyticsLog::Writable() const {
    std::lock_guard lock(lock_);
    std::ofstream out(file_, std::ios::binary | std::ios::app);
    return static_cast<bool>(out);
}

bool AnalyticsLog::Append(Json record) {
    // The time first, so the file reads in order at a glance.
    std::string fields = record.is_object() && !record.empty() ? record.dump() : std::string("{}");
    // The record's opening brace is dropped and its fields follow the time; an empty record or a
    // non-object counts as "{}" and gets no comma.
    std::string text = "{\"time\":" + Json(UtcNow()).dump() + (fields.size() > 2 ? "," : "") + fields.substr(1) + "\n";
    std::lock_guard lock(lock_);
    std::ofstream out(file_, std::ios::binary | std::ios::app);
    out << text;
    // Flushed before the test, so a failed write shows in the stream's state.
    out.flush();
    if (out) return true;
    if (!reportedFailure_) {
        reportedFailure_ = true;
        Log::Error("the analytics log '{}' cannot be written; events are not recorded", file_.string());
    }
    return false;
}

}  // namespace platform

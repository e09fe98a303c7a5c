#pragma once
// The local analytics log: one JSON object per line in analytics.jsonl in the data folder, each
// with the UTC time, the event and its parameters. Nothing leaves the machine; the player can read
// the file. Safe to write from any thread.
#include "platform/storage/Json.h"

#include <filesystem>
#include <mutex>

namespace platform {

class AnalyticsLog {
public:
    explicit AnalyticsLog(std::filesystem::path file) : file_(std::move(file)) {}
    static std::filesystem::path DefaultPath();

    // Appends `record` with a "time" field added. False (logged once) when the file cannot be written.
    bool Append(Json record);
    // Whether the file can be opened for appending (creating it if needed).
    bool Writable() const;
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    mutable std::mutex lock_;
    bool reportedFailure_ = false;
};

}  // namespace platform

#pragma once
// One copy of the game per data folder: an advisory lock (flock) on "herochain.lock" in the folder,
// held for as long as the object lives. The system drops it when the process ends in any way, a
// kill included, so a lock file left behind never refuses the next start.
//
// Taking the lock never waits. The copy that gets it writes its process id into the lock file (for
// the message of the next one); a copy that finds it held reads that id and writes nothing at all.
// The file descriptor is close-on-exec: a program the game starts (a browser for a link) does not
// inherit the lock and cannot keep it after the game is gone.
#include <filesystem>
#include <string>

namespace platform {

class DataFolderLock {
public:
    static constexpr const char* kFileName = "herochain.lock";

    enum class State {
        Held,        // this process holds the folder
        InUse,       // another process holds it
        Unavailable  // no lock could be taken at all (e.g. a read-only folder); nothing to guard
    };

    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return state_; }
    // InUse: the holder's process id as its lock file says (0 when unknown). Unavailable: why.
    long holder() const { return holder_; }
    const std::string& why() const { return why_; }
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    int fd_ = -1;
    State state_ = State::Unavailable;
    long holder_ = 0;
    std::string why_;
};

}  // namespace platform

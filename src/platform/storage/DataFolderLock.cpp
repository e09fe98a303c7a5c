#include "platform/storage/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {
namespace {

// The process id written by the holder; 0 when the file holds none (still being written, or empty).
long ReadHolder(int fd) {
    char text[32] = {};
    ssize_t n = pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return 0;
    char* end = nullptr;
    long pid = std::strtol(text, &end, 10);
    return end != text && pid > 0 ? pid : 0;
}

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) : file_(folder / kFileName) {
    // Opening an existing file for writing changes nothing in it; only the holder writes.
    fd_ = open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    const bool writable = fd_ >= 0;
    const int openError = errno;
    // A lock file we may only read (another user's, or a read-only folder) can still be locked.
    if (!writable) fd_ = open(file_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd_ < 0) {
        why_ = std::strerror(openError);  // why it could not be made, not that it is missing
        return;
    }
    if (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            state_ = State::InUse;
            holder_ = ReadHolder(fd_);
        } else {
            why_ = std::string("flock: ") + std::strerror(errno);
        }
        close(fd_);
        fd_ = -1;
        return;
    }
    state_ = State::Held;
    if (writable) {
        std::string pid = std::to_string(static_cast<long>(getpid())) + "\n";
        if (ftruncate(fd_, 0) != 0 || pwrite(fd_, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size()))
            why_ = std::string("the process id could not be written: ") + std::strerror(errno);
    }
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) close(fd_);  // closing the last descriptor releases the lock
}

}  // namespace platform

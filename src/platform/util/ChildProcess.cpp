/*
 * Starts programs with posix_spawn, collects their ends with waitpid, and reads this process's own
 * memory figures. Start gives out the pid that Kill takes. Both WaitAny forms report whichever
 * child ended, so a caller running several matches results by pid. No state is kept here between
 * calls.
 */
#include "platform/util/ChildProcess.h"

#include <cerrno>
#include <chrono>
#include <thread>
#include <cstdio>
#include <filesystem>

#if defined(__unix__)
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

namespace platform {

std::optional<int> ChildProcess::Start(const std::string& program, const std::vector<std::string>& args,
                                       const std::string& logFile) {
#if defined(__unix__)
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    // These pointers refer into the strings of `all`, so `all` must be complete before they are
    // taken and must outlive the spawn call. The list has to end with a null pointer.
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const char* out = logFile.empty() ? "/dev/null" : logFile.c_str();
    // The actions run in this order in the child: descriptor 1 is opened first, then 2 is made a
    // copy of it, so both streams append to one open file.
    posix_spawn_file_actions_addopen(&actions, 1, out, O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    // posix_spawn does not search PATH, so `program` must be a usable path. It returns the error
    // code directly.
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return std::nullopt;
    return static_cast<int>(pid);
#else
    (void)program, (void)args, (void)logFile;
    return std::nullopt;
#endif
}

std::optional<ChildProcess::Ended> ChildProcess::WaitAny() {
#if defined(__unix__)
    int status = 0;
    pid_t pid = 0;
    do {
        pid = waitpid(-1, &status, 0);
    } while (pid < 0 && errno == EINTR);
    if (pid <= 0) return std::nullopt;
    Ended e;
    e.pid = static_cast<int>(pid);
    // A child that exits with 3 gives 3; one ended by SIGKILL (9) gives 137.
    e.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : 255;
    return e;
#else
    return std::nullopt;
#endif
}

std::optional<ChildProcess::Ended> ChildProcess::WaitAny(double seconds) {
#if defined(__unix__)
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        int status = 0;
        // WNOHANG makes this return 0 while children are still running. The check comes before the
        // deadline test, so even zero seconds polls once.
        const pid_t pid = waitpid(-1, &status, WNOHANG);
        if (pid > 0) {
            Ended e;
            e.pid = static_cast<int>(pid);
            e.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : 255;
            return e;
        }
        if (pid < 0 && errno != EINTR) return std::nullopt;  // no child left
        if (std::chrono::steady_clock::now() >= until) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
#else
    (void)seconds;
    return std::nullopt;
#endif
}

void ChildProcess::Kill(int pid) {
#if defined(__unix__)
    // Zero and negative ids would signal whole process groups, hence the test.
    if (pid > 0) kill(static_cast<pid_t>(pid), SIGKILL);
#else
    (void)pid;
#endif
}

std::string ChildProcess::SelfPath(const char* argv0) {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return self.string();
    // Without a readable /proc link, a relative argv0 is resolved against the current directory.
    return std::filesystem::absolute(argv0, ec).string();
}

bool ChildProcess::ErrorsToTerminal() {
#if defined(__unix__)
    return isatty(2) == 1;
#else
    return false;
#endif
}

long ChildProcess::ResidentKb() {
#if defined(__unix__)
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    // statm counts pages: with 4096-byte pages, 250 resident pages give 1000 KiB.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
#else
    return 0;
#endif
}

long ChildProcess::PeakResidentKb() {
#if defined(__unix__)
    rusage usage{};
    return getrusage(RUSAGE_SELF, &usage) == 0 ? usage.ru_maxrss : 0;
#else
    return 0;
#endif
}

}  // namespace platform

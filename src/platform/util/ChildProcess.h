#pragma once
// Starting and waiting for other processes (the simulator's runs), and the process's own memory.
// POSIX only (posix_spawn, waitpid, /proc); elsewhere Start fails and the memory reads 0.
#include <optional>
#include <string>
#include <vector>

namespace platform {

class ChildProcess {
public:
    // Starts `program` with `args` (argv[1] …), its output and errors into `logFile` (appended;
    // empty: /dev/null). The process id, or nothing when it could not be started.
    static std::optional<int> Start(const std::string& program, const std::vector<std::string>& args,
                                    const std::string& logFile = "");
    // Waits for any child to end: its id and exit code (128 + signal when killed), or nothing when
    // there is no child left.
    struct Ended {
        int pid = 0;
        int exitCode = 0;
    };
    static std::optional<Ended> WaitAny();
    // The same, giving up after `seconds`: nothing when no child ended by then (or none is left).
    static std::optional<Ended> WaitAny(double seconds);
    // Ends a child at once (SIGKILL); WaitAny then reports it.
    static void Kill(int pid);
    // The path of the running program itself.
    static std::string SelfPath(const char* argv0);
    // Whether this process's error output is a terminal (a progress bar can redraw itself).
    static bool ErrorsToTerminal();
    // The memory the process holds now (resident set) and its peak so far, in KiB.
    static long ResidentKb();
    static long PeakResidentKb();
};

}  // namespace platform

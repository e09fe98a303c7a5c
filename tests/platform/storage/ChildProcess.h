#pragma once
// Runs a piece of a test in a forked child and hands back what it reports, for checks that must run
// as an ordinary user (root ignores file permissions). The child never returns into
// the test framework: it writes its report to a pipe and leaves with _exit.
// fork() is safe here because the test executables run each test in its own single-threaded process.
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>

class ChildProcess {
public:
    // The user "nobody": root ignores file permissions, so read-only checks drop to it.
    static constexpr uid_t kUnprivileged = 65534;

    // Runs body in a child (as kUnprivileged when this process is root, unless keepRoot) and returns
    // its report; by convention an empty report means every check passed.
    static std::string Run(const std::function<std::string()>& body, bool keepRoot = false) {
        int fds[2];
        if (pipe(fds) != 0) return "pipe failed";
        pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            std::string report;
            if (!keepRoot && geteuid() == 0 && (setgid(kUnprivileged) != 0 || setuid(kUnprivileged) != 0))
                report = "could not drop root privileges";
            else
                report = body();
            size_t done = 0;
            while (done < report.size()) {
                ssize_t n = write(fds[1], report.data() + done, report.size() - done);
                if (n <= 0) break;
                done += size_t(n);
            }
            _exit(0);
        }
        close(fds[1]);
        if (pid < 0) {
            close(fds[0]);
            return "fork failed";
        }
        std::string report;
        char buffer[512];
        ssize_t n;
        while ((n = read(fds[0], buffer, sizeof buffer)) > 0) report.append(buffer, size_t(n));
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report += " (the child process died)";
        return report;
    }
};

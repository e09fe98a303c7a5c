/*
 * Finds out which OpenGL renderer the display offers and whether that one draws on the CPU.
 * ProbeGlRenderer forks a child, which starts SDL video, reads the name from a hidden window's
 * context and sends it through a pipe as one line; the parent waits for that line up to a
 * deadline, then reaps the child. CurrentGlRenderer reads the same name in this process from a
 * renderer that already exists.
 */
#include "platform/app/GlProbe.h"

#include <SDL.h>

#if defined(__unix__)
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>

namespace platform {

bool IsCpuOnlyGl(std::string_view glRenderer) {
    std::string name(glRenderer);
    // Lower case makes "Software Rasterizer" match too; the unsigned char matters because tolower
    // is undefined for negative values.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (name.find(cpu) != std::string::npos) return true;
    return false;
}

// SDL makes the context current when it creates the renderer, so glGetString can be called at once.
std::string CurrentGlRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // A prefix test, so "opengl" and "opengles2" both pass.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::string_view(info.name).rfind("opengl", 0) != 0)
        return {};
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

#if defined(__unix__)
namespace {

// In the child: only SDL's video and one hidden OpenGL window; the answer goes to `fd`, then the
// child leaves without running this process's exit handlers.
[[noreturn]] void AnswerInChild(int fd) {
    std::string answer;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        SDL_Window* window = SDL_CreateWindow("gl probe", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
        if (context) {
            using GetString = const unsigned char* (*)(unsigned int);
            auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
            constexpr unsigned int kGlRenderer = 0x1F01;
            if (const unsigned char* name = getString ? getString(kGlRenderer) : nullptr)
                answer = reinterpret_cast<const char*>(name);
        }
        // Nothing is torn down: the process ends here and the display drops what it had.
    }
    // The newline marks a whole answer: a bare "\n" means no OpenGL, while a pipe closed without
    // one means the child died.
    answer += '\n';
    ssize_t written = write(fd, answer.data(), answer.size());
    (void)written;
    _exit(0);
}

}  // namespace

std::optional<std::string> ProbeGlRenderer(int timeoutMs) {
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return std::nullopt;
    }
    if (child == 0) {
        close(fds[0]);
        AnswerInChild(fds[1]);
    }
    // While the parent held this write end open, a dead child would never show up as end of file.
    close(fds[1]);
    std::string answer;
    bool complete = false;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!complete) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // A negative timeout would make poll wait forever.
        if (left.count() <= 0) break;
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
        char buffer[256];
        ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        answer.append(buffer, static_cast<size_t>(n));
        complete = answer.find('\n') != std::string::npos;
    }
    close(fds[0]);
    // A child stuck in SDL or a driver would otherwise block the waitpid below, which is needed to
    // leave no zombie.
    if (!complete) kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (!complete) return std::nullopt;
    answer.resize(answer.find('\n'));
    return answer;
}

#else

std::optional<std::string> ProbeGlRenderer(int) { return std::nullopt; }

#endif

}  // namespace platform

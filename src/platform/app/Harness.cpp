#include "platform/app/Harness.h"

#include "platform/app/Application.h"

#include <cmath>

namespace platform {

Harness::Harness(HarnessOptions options)
    : options_(options), engine_(EngineOptions{.headless = true, .seed = options.seed}) {
    // A fresh engine starts a fresh run: a fatal error an earlier test's run reported is not its own.
    Application::ClearFatal();
}

Harness::~Harness() = default;

bool Harness::LoadScene(const std::string& name) {
    if (!engine_.LoadScene(name)) return false;
    engine_.ApplyPendingSceneLoad();
    return true;
}

void Harness::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_.Step(options_.deltaTime);
}

void Harness::StepSeconds(float seconds) {
    Step(static_cast<int>(std::ceil(seconds / options_.deltaTime - 1e-4f)));
}

bool Harness::StepUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        engine_.Step(options_.deltaTime);
    }
    return condition();
}

}  // namespace platform

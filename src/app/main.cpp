// Hero Chain's entry point: the engine's application runs the game's start-up.
#include "platform/app/Application.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

int main(int argc, char** argv) {
    platform::GameHooks hooks;
    hooks.start = [](const platform::AppOptions&) {
        // Until the start-up scene exists: an empty scene.
        platform::SceneManager::Register("Empty", [] { platform::GameObject::Create("Empty"); });
        return std::string("Empty");
    };
    return platform::Application::Run(argc, argv, hooks);
}

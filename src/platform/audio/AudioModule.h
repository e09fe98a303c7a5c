#pragma once
// The audio device's turn in the frame: at step 1 it hands the frame's real time to the device,
// whose null output keeps its clock on it. The first AudioSource creates it; the application may
// create it earlier with Engine::Module<AudioModule>().
#include "platform/scene/EngineModule.h"

namespace platform {

class AudioModule final : public EngineModule {
public:
    explicit AudioModule(Engine&) {}
    void PollEvents() override;
};

}  // namespace platform

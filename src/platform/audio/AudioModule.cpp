/*
 * Passes the engine's unscaled delta time to the audio device at event polling.
 */
#include "platform/audio/AudioModule.h"

#include "platform/audio/AudioDevice.h"
#include "platform/time/Time.h"

namespace platform {

void AudioModule::PollEvents() { AudioDevice::Update(Time::unscaledDeltaTime); }

}  // namespace platform

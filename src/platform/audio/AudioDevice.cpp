/*
 * Turns play requests into numbered voices on one backend and keeps the state that outlasts a
 * single voice: the id counter, the volume sliders, the loops' own volumes, the music track and
 * the names of one-shots played. PlayOneShot and PlayLoop both go through StartVoice, which scales
 * the voice's own volume by the effects or music slider before the backend sees it. Music is an
 * ordinary loop whose id is remembered here. Init picks the backend; a call that needs one earlier
 * gets the null output. State is shared without a lock, so calls must stay on one thread.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/MixerAudioBackend.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/util/Log.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

namespace platform {
namespace {

constexpr size_t kPlayedKept = 1024;

struct DeviceState {
    std::unique_ptr<AudioBackend> backend;
    AudioOutput output = AudioOutput::None;
    uint64_t nextId = 1;
    float master = 1.f;
    float effects = 1.f, music = 1.f;
    std::unordered_map<AudioDevice::VoiceId, float> loops;  // looping voices by their own volume
    std::vector<std::string> played;

    AudioDevice::VoiceId musicVoice = 0;
    const int16_t* musicData = nullptr;  // identifies the music clip's samples
    std::string musicName;
    bool musicMuted = false;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

AudioBackend& Backend() {
    auto& s = State();
    if (!s.backend) {
        Log::WarningOnce("audio-before-init",
                         "the audio device was used before AudioDevice::Init; sounds are recorded, not played");
        s.backend = std::make_unique<NullAudioBackend>();
        s.output = AudioOutput::Null;
    }
    return *s.backend;
}

// NaN is caught first because it fails both comparisons in std::clamp and would pass through
// unchanged; infinities clamp to 0 or 1.
float CleanVolume(float volume) {
    if (std::isnan(volume)) {
        Log::WarningOnce("audio-volume-nan", "an audio volume was not a number; 0 used");
        return 0.f;
    }
    return std::clamp(volume, 0.f, 1.f);
}

AudioDevice::VoiceId StartVoice(const AudioClip& clip, float volume, bool loop) {
    if (clip.Empty()) {
        Log::WarningOnce("audio-empty:" + clip.Name(),
                         fmt::format("audio clip '{}' holds no sound; nothing played", clip.Name()));
        return 0;
    }
    auto& backend = Backend();
    auto& s = State();
    const uint64_t id = s.nextId++;
    const float own = CleanVolume(volume);
    // A loop at 0.5 with the music slider at 0.4 starts at 0.2, while `loops` keeps 0.5 for later
    // slider changes.
    if (!backend.Start(id, clip, own * (loop ? s.music : s.effects), loop)) return 0;
    if (loop) {
        // Ended loops are let go here, so the table only holds what plays.
        std::erase_if(s.loops, [&backend](const auto& entry) { return !backend.IsPlaying(entry.first); });
        s.loops[id] = own;
    }
    return id;
}

}  // namespace

bool AudioDevice::Init(bool headless) {
    auto& s = State();
    if (s.backend) Shutdown();
    if (!headless) {
        std::string error;
        if (auto mixer = MixerAudioBackend::Open(error)) {
            s.backend = std::move(mixer);
            s.output = AudioOutput::Mixer;
            s.backend->SetMasterVolume(s.master);
            Log::Info("audio: playing through SDL_mixer at 44100 Hz");
            return true;
        }
        Log::Warning("audio: {}; the game runs silent", error);
    }
    s.backend = std::make_unique<NullAudioBackend>();
    s.output = AudioOutput::Null;
    if (headless) Log::Info("audio: headless, sounds are recorded but not played");
    return false;
}

// Voices, the music track and the play record are dropped, but master, sliders, mute flag and id
// counter carry over to the next Init, so old ids cannot match new voices.
void AudioDevice::Shutdown() {
    auto& s = State();
    if (s.backend) s.backend->StopAll();
    s.backend.reset();  // closes the device
    s.output = AudioOutput::None;
    s.musicVoice = 0;
    s.musicData = nullptr;
    s.musicName.clear();
    s.played.clear();
    s.loops.clear();
}

AudioOutput AudioDevice::Output() { return State().output; }

AudioDevice::VoiceId AudioDevice::PlayOneShot(const AudioClip& clip, float volume) {
    const VoiceId id = StartVoice(clip, volume, false);
    if (id != 0) {
        auto& played = State().played;
        // Trimmed only at 2048 names, down to the newest 1024, so the costly shift of the vector
        // happens once in about a thousand plays.
        if (played.size() >= 2 * kPlayedKept) played.erase(played.begin(), played.end() - kPlayedKept);
        played.push_back(clip.Name());
    }
    return id;
}

AudioDevice::VoiceId AudioDevice::PlayLoop(const AudioClip& clip, float volume) { return StartVoice(clip, volume, true); }

void AudioDevice::Stop(VoiceId voice) {
    if (voice == 0) return;
    Backend().Stop(voice);
    State().loops.erase(voice);
}

bool AudioDevice::IsPlaying(VoiceId voice) { return voice != 0 && Backend().IsPlaying(voice); }

void AudioDevice::SetVolume(VoiceId voice, float volume) {
    if (voice == 0) return;
    auto& s = State();
    const float own = CleanVolume(volume);
    auto loop = s.loops.find(voice);
    if (loop != s.loops.end()) loop->second = own;
    Backend().SetVolume(voice, own * (loop != s.loops.end() ? s.music : s.effects));
}

float AudioDevice::Volume(VoiceId voice) {
    if (voice == 0) return 0.f;
    auto& s = State();
    auto loop = s.loops.find(voice);
    // An ended loop can linger in the table until the next loop starts, so the backend is asked
    // before the loop's own volume is answered.
    if (loop != s.loops.end()) return Backend().IsPlaying(voice) ? loop->second : 0.f;
    return Backend().Volume(voice);
}

// One-shots already playing keep their level; the new factor counts from the next start or
// SetVolume.
void AudioDevice::SetEffectsVolume(float volume) { State().effects = CleanVolume(volume); }
float AudioDevice::EffectsVolume() { return State().effects; }

void AudioDevice::SetMusicVolume(float volume) {
    auto& s = State();
    s.music = CleanVolume(volume);
    // Each level is worked out afresh from the loop's own volume, so moving the slider to 0 and
    // back loses nothing.
    for (const auto& [voice, own] : s.loops)
        if (Backend().IsPlaying(voice)) Backend().SetVolume(voice, own * s.music);
}
float AudioDevice::MusicVolume() { return State().music; }

float AudioDevice::PlayingVolume(VoiceId voice) { return voice != 0 && Backend().IsPlaying(voice) ? Backend().Volume(voice) : 0.f; }

void AudioDevice::PlayMusic(const AudioClip& clip) {
    auto& s = State();
    // Sample address and name must both match, and the voice must still run; otherwise the track
    // starts from its beginning. The address is only compared, not read.
    if (s.musicData == clip.Samples().data() && s.musicName == clip.Name() && IsPlaying(s.musicVoice)) return;
    StopMusic();
    // Muted music still starts, at 0, so unmuting finds it already under way.
    s.musicVoice = PlayLoop(clip, s.musicMuted ? 0.f : 1.f);
    if (s.musicVoice == 0) return;
    s.musicData = clip.Samples().data();
    s.musicName = clip.Name();
}

void AudioDevice::StopMusic() {
    auto& s = State();
    Stop(s.musicVoice);
    s.musicVoice = 0;
    s.musicData = nullptr;
    s.musicName.clear();
}

void AudioDevice::SetMusicMuted(bool muted) {
    auto& s = State();
    s.musicMuted = muted;
    // With no music voice the id is 0 and SetVolume returns at once; the flag then takes effect at
    // the next PlayMusic.
    SetVolume(s.musicVoice, muted ? 0.f : 1.f);
}

bool AudioDevice::IsMusicMuted() { return State().musicMuted; }

const std::string& AudioDevice::CurrentMusic() {
    auto& s = State();
    if (!s.musicName.empty() && !IsPlaying(s.musicVoice)) {
        // The loop was stopped from outside (Stop with its id, or the output was reopened).
        s.musicVoice = 0;
        s.musicData = nullptr;
        s.musicName.clear();
    }
    return s.musicName;
}

AudioDevice::VoiceId AudioDevice::MusicVoice() {
    CurrentMusic();  // forgets a music voice that was stopped from outside
    return State().musicVoice;
}

void AudioDevice::SetMasterVolume(float volume) {
    auto& s = State();
    s.master = CleanVolume(volume);
    // Before Init this goes to the null output, and `master` keeps the value for Init to pass to
    // the mixer.
    Backend().SetMasterVolume(s.master);
}

float AudioDevice::MasterVolume() { return State().master; }

void AudioDevice::Update(float unscaledDeltaTime) { Backend().Advance(unscaledDeltaTime); }

const std::vector<std::string>& AudioDevice::PlayedClips() { return State().played; }

void AudioDevice::ClearPlayedClips() { State().played.clear(); }

}  // namespace platform

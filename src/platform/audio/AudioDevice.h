#pragma once
// The game's sound output, a static facade over one of two backends: SDL_mixer on a real device,
// or a null output for headless runs and tests (no device; every voice lasts its clip's length
// on a clock advanced by Update, and every one-shot is recorded in PlayedClips).
//
// Voices: PlayOneShot and PlayLoop return an id (0 when nothing started) that stays valid to ask
// about after the voice ends; ids are never reused. Any number of loops may play at once, each
// with its own volume: the stage music plays while the menu music loops on, muted.
// The music track is one such loop kept by the device itself, with its own mute.
//
// Volumes run from 0 to 1 and are clamped; the master volume scales everything. All calls come
// from the main thread. Used before Init, the device behaves as the null output (and says so once).
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class AudioClip;

enum class AudioOutput { None, Null, Mixer };

class AudioDevice {
public:
    using VoiceId = uint64_t;

    // Opens the output: the null one when headless, else SDL_mixer at 44100 Hz, falling back to
    // the null one (with a log line) when no device opens, e.g. on a machine without a sound card.
    // Returns true when a real device plays. Calling it again reopens.
    static bool Init(bool headless);
    static void Shutdown();
    static AudioOutput Output();

    // Plays the clip once; several may play at the same time.
    static VoiceId PlayOneShot(const AudioClip& clip, float volume = 1.f);
    // Plays the clip over and over, seamlessly, until stopped.
    static VoiceId PlayLoop(const AudioClip& clip, float volume = 1.f);
    static void Stop(VoiceId voice);
    static bool IsPlaying(VoiceId voice);
    // A muted voice plays on at volume 0, so unmuting resumes it where it has got to.
    static void SetVolume(VoiceId voice, float volume);
    // The volume last given to a playing voice (0 for a voice that has ended).
    static float Volume(VoiceId voice);

    // The music track. Playing the clip that is already the music changes nothing (it does not
    // restart); another clip replaces it.
    static void PlayMusic(const AudioClip& clip);
    static void StopMusic();
    static void SetMusicMuted(bool muted);
    static bool IsMusicMuted();
    // The name of the music clip playing, or "" when none.
    static const std::string& CurrentMusic();
    // The music's voice (0 when none), for asking about it like any other voice.
    static VoiceId MusicVoice();

    static void SetMasterVolume(float volume);
    static float MasterVolume();
    // The player's two volume sliders: every one-shot is an effect, every looping voice (the music
    // track and the stage loops) is music. A voice plays at its own volume times its kind's; a
    // change reaches the loops playing now at once, Volume() still answers the voice's own.
    static void SetEffectsVolume(float volume);
    static float EffectsVolume();
    static void SetMusicVolume(float volume);
    static float MusicVolume();
    // The level a voice plays at now: its own volume times its kind's (0 for one that has ended).
    static float PlayingVolume(VoiceId voice);

    // Once per frame with the real (unscaled) time passed; the null output's clock runs on it.
    static void Update(float unscaledDeltaTime);

    // Names of the one-shots started since Init or ClearPlayedClips, oldest first (the most recent
    // 1024 at least; older ones are let go so a long run does not grow without end).
    static const std::vector<std::string>& PlayedClips();
    static void ClearPlayedClips();
};

}  // namespace platform

#pragma once
// A sound held in memory: interleaved 16-bit PCM with its sample rate and channel count. The
// sample data is shared and never changes after construction, so copies are cheap and the audio
// device can keep a clip's data alive for as long as it is still playing.
//
// The registry maps clip names ("button", "music_menu" …) to clips that live until the process
// ends (or a test clears it), so a pointer from Find may be kept across frames.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class AudioClip {
public:
    // Samples are interleaved frames (left, right, left, … for stereo). A trailing partial frame
    // is dropped. Rates and channel counts outside sensible bounds leave an empty clip.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    std::span<const int16_t> Samples() const { return *samples_; }
    // The shared sample store; the audio device holds on to it while the clip plays.
    const std::shared_ptr<const std::vector<int16_t>>& SharedSamples() const { return samples_; }
    size_t FrameCount() const;
    bool Empty() const { return FrameCount() == 0; }
    // Duration in seconds.
    float Length() const;

    // The clip registered under this name, or nullptr (an unknown name is logged once). A clip
    // still being built (RegisterAsync) is waited for.
    static const AudioClip* Find(std::string_view name);
    // Adds a clip under its own name and returns the registered one. A name is registered once:
    // a second clip with the same name is refused (with a warning) and the first one returned,
    // so pointers handed out earlier stay valid.
    static const AudioClip& Register(AudioClip clip);
    // Builds the clip on a worker thread and registers it under `name` when done; the name counts
    // as registered at once. A build that yields nothing leaves the name unknown (Find logs it).
    static void RegisterAsync(std::string name, std::function<std::optional<AudioClip>()> build);
    // True for a clip registered or still being built.
    static bool IsRegistered(std::string_view name);
    // True once no clip is being built any more.
    static bool AllBuilt();
    static std::vector<std::string> RegisteredNames();
    // Tests only: forgets every clip (after waiting for those being built). Pointers from Find
    // become invalid.
    static void ClearRegistry();

private:
    std::string name_;
    int sampleRate_ = 0;
    int channels_ = 0;
    std::shared_ptr<const std::vector<int16_t>> samples_;
};

}  // namespace platform

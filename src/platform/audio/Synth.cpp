/*
 * Renders sounds from two recipe books supplied by the game, puts them in the clip registry and
 * can save them as WAV files. Effects are rendered by parallel tasks that BuildAll waits for,
 * while music loops run in the background in two chains. The worker tasks read the books without a
 * lock, so the books have to be set before BuildAll and left alone while loops are rendering.
 */
#include "platform/audio/Synth.h"

#include "platform/util/Log.h"

#include <cstdio>
#include <future>
#include <string>
#include <system_error>
#include <vector>

namespace platform {
namespace {

// Writes the lowest byte first whatever the machine's own byte order: 44100 in 4 bytes becomes 44
// AC 00 00 in hex.
void PutLe(std::vector<unsigned char>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xffu));
}

void PutTag(std::vector<unsigned char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// A static inside a function is created on first use, so a setter called from another file's
// static initialiser finds the book ready, whatever order the files start in.
Synth::Recipes& EffectBook() {
    static Synth::Recipes book;
    return book;
}

Synth::Recipes& MusicBook() {
    static Synth::Recipes book;
    return book;
}

std::span<const std::string_view> NamesIn(const Synth::Recipes& book) {
    return book.names ? book.names() : std::span<const std::string_view>{};
}

std::optional<AudioClip> BuildFrom(const Synth::Recipes& book, std::string_view name) {
    return book.build ? book.build(name) : std::nullopt;
}

}  // namespace

void Synth::SetEffects(Recipes effects) { EffectBook() = effects; }
void Synth::SetMusic(Recipes music) { MusicBook() = music; }

std::span<const std::string_view> Synth::EffectNames() { return NamesIn(EffectBook()); }
std::span<const std::string_view> Synth::MusicNames() { return NamesIn(MusicBook()); }

// Effects are searched first, so a name in both books gives the effect. Each call renders afresh
// and leaves the registry alone.
std::optional<AudioClip> Synth::Build(std::string_view name) {
    if (auto clip = BuildFrom(EffectBook(), name)) return clip;
    if (auto clip = BuildFrom(MusicBook(), name)) return clip;
    Log::Error("the synthesiser has no sound named '{}' (see Synth::EffectNames and Synth::MusicNames)", name);
    return std::nullopt;
}

int Synth::BuildAll(bool renderMusic) {
    // Effects render now, one task each, and are registered when this returns. Music loops take
    // most of the time, so they render in the background and are waited for only by the first
    // AudioClip::Find that needs one. They render in two lanes, each one loop after another (menu
    // loop first): all four at once would hold every loop's mixing buffers at the same time (over
    // 40 MB), one lane alone takes twice as long.
    std::vector<std::pair<std::string_view, std::future<std::optional<AudioClip>>>> effects;
    int started = 0;
    constexpr size_t kLanes = 2;
    // The finish signal of the last loop queued in each lane. Loops take the lanes in turn, so
    // with four of them the third waits for the first and the fourth for the second.
    std::shared_future<void> previous[kLanes];
    size_t lane = 0;
    for (std::string_view name : MusicNames()) {
        if (AudioClip::IsRegistered(name)) continue;
        if (!renderMusic) {
            AudioClip::Register(AudioClip(std::string(name), kSampleRate, kChannels,
                                          std::vector<int16_t>(static_cast<size_t>(kSampleRate * kChannels), 0)));
            ++started;
            continue;
        }
        // A promise can only be moved; sharing it keeps the lambda below copyable.
        auto done = std::make_shared<std::promise<void>>();
        std::shared_future<void> next = done->get_future().share();
        AudioClip::RegisterAsync(std::string(name), [name, before = previous[lane], done] {
            // The first loop of a lane has nothing before it, and waiting on an empty future is
            // undefined.
            if (before.valid()) before.wait();
            auto clip = BuildFrom(MusicBook(), name);
            // Signals even when the recipe gave no clip, so the lane moves on. It comes after the
            // render, when the recipe's local buffers have been released.
            done->set_value();
            return clip;
        });
        previous[lane] = next;
        lane = (lane + 1) % kLanes;
        ++started;
    }
    for (std::string_view name : EffectNames()) {
        if (AudioClip::IsRegistered(name)) continue;
        effects.emplace_back(name, std::async(std::launch::async, [name] { return BuildFrom(EffectBook(), name); }));
    }
    // Rendering happens in the tasks, but registering is done here on the calling thread, in the
    // order of the list. An effect without a clip is neither registered nor counted.
    for (auto& [name, task] : effects) {
        if (auto clip = task.get()) {
            AudioClip::Register(std::move(*clip));
            ++started;
        }
    }
    return started;
}

bool Synth::WriteWav(const AudioClip& clip, const std::filesystem::path& path) {
    if (clip.SampleRate() <= 0) {
        Log::Error("cannot write audio clip '{}' to '{}': it holds no valid sound", clip.Name(), path.string());
        return false;
    }
    const auto samples = clip.Samples();
    const auto dataBytes = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
    const auto channels = static_cast<uint32_t>(clip.Channels());
    const auto rate = static_cast<uint32_t>(clip.SampleRate());
    std::vector<unsigned char> out;
    // The header takes 44 bytes: 12 for RIFF and WAVE, 24 for the format block and 8 for the data
    // heading. The RIFF size below leaves out its own first 8 bytes, hence 36.
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    PutLe(out, 36 + dataBytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLe(out, 16, 4);                     // size of the format block
    PutLe(out, 1, 2);                      // integer PCM
    PutLe(out, channels, 2);
    PutLe(out, rate, 4);
    PutLe(out, rate * channels * 2, 4);    // bytes per second
    PutLe(out, channels * 2, 2);           // bytes per frame
    PutLe(out, 16, 2);                     // bits per sample
    PutTag(out, "data");
    PutLe(out, dataBytes, 4);
    // Going through uint16_t keeps the two's complement bits: -2 becomes FFFE and is written as FE
    // FF.
    for (int16_t s : samples) PutLe(out, static_cast<uint16_t>(s), 2);

    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    if (!file) {
        Log::Error("cannot write audio clip '{}': '{}' does not open for writing", clip.Name(), path.string());
        return false;
    }
    const bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    // Buffered bytes may reach the disk only on closing, so a full disk can show up here first.
    // The file is closed even after a short write.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        Log::Error("writing audio clip '{}' to '{}' failed part-way (disk full?)", clip.Name(), path.string());
        return false;
    }
    return true;
}

int Synth::WriteAllWav(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        Log::Error("cannot create the folder '{}' for the sound files: {}", folder.string(), ec.message());
        return 0;
    }
    BuildAll();
    int written = 0;
    for (auto names : {EffectNames(), MusicNames()}) {
        for (std::string_view name : names) {
            // Find waits for a loop that is still rendering, so the music is complete before it is
            // written. A missing clip or failed write is left out of the count and the rest go on.
            const AudioClip* clip = AudioClip::Find(name);
            if (clip && WriteWav(*clip, folder / (std::string(name) + ".wav"))) ++written;
        }
    }
    return written;
}

}  // namespace platform

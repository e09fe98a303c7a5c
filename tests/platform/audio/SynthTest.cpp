// The synthesiser's machinery with the recipes the game hands it: building by name, the clip
// registry, WAV files.
#include "platform/audio/AudioClip.h"
#include "platform/audio/Synth.h"
#include "platform/util/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace platform;

namespace {

// BuildAll renders only what is not registered yet, so this costs one build per process.
const AudioClip& Clip(std::string_view name) {
    Synth::BuildAll();
    const AudioClip* clip = AudioClip::Find(name);
    EXPECT_NE(clip, nullptr) << name;
    // Static so that the returned reference stays valid after a failed lookup; the caller then
    // sees an empty clip instead of following a null pointer.
    static const AudioClip empty("none", Synth::kSampleRate, Synth::kChannels, {});
    return clip ? *clip : empty;
}

}  // namespace

TEST(Synth, TheSameNameRendersTheSameSamplesEveryTime) {
    for (std::string_view name : {"bomb", "music_stage_1"}) {
        // Build renders anew, while Clip returns the registered copy, so two separate renderings
        // are compared. The comparison also fails on different lengths.
        auto again = Synth::Build(name);
        ASSERT_TRUE(again.has_value());
        EXPECT_TRUE(std::ranges::equal(again->Samples(), Clip(name).Samples())) << name;
    }
}

TEST(Synth, AnUnknownNameBuildsNothingAndSaysWhichNamesExist) {
    Log::StartCapture();
    EXPECT_FALSE(Synth::Build("trumpet").has_value());
    EXPECT_TRUE(Log::CapturedContains("no sound named 'trumpet'"));
    Log::StopCapture();
}

TEST(Synth, BuildAllRegistersEachClipOnceAndASecondCallKeepsThem) {
    // Clip has already run BuildAll, so the next call has nothing to add and returns 0, and the
    // pointer held from before must still be the registered one.
    const AudioClip* before = &Clip("gem");
    EXPECT_EQ(Synth::BuildAll(), 0);
    EXPECT_EQ(AudioClip::Find("gem"), before);
    for (auto names : {Synth::EffectNames(), Synth::MusicNames()})
        for (std::string_view name : names) EXPECT_TRUE(AudioClip::IsRegistered(name)) << name;
}

TEST(Synth, WithoutADeviceTheMusicLoopsAreSilentAndReadyAtOnceWhileEffectsAreRendered) {
    // Without this, BuildAll would keep loops registered earlier, which may hold rendered sound.
    AudioClip::ClearRegistry();
    Synth::BuildAll(false);
    EXPECT_TRUE(AudioClip::AllBuilt());  // nothing left rendering in the background
    for (std::string_view name : Synth::MusicNames()) {
        const AudioClip* loop = AudioClip::Find(name);
        ASSERT_NE(loop, nullptr) << name;
        // Silent loops are still not empty: they hold zero samples and have a length.
        EXPECT_GT(loop->Length(), 0.f) << name;
        auto samples = loop->Samples();
        EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](int16_t s) { return s == 0; })) << name;
    }
    const AudioClip* gem = AudioClip::Find("gem");
    ASSERT_NE(gem, nullptr);
    auto sound = gem->Samples();
    // One nonzero sample is enough to show that the effect was rendered.
    EXPECT_TRUE(std::any_of(sound.begin(), sound.end(), [](int16_t s) { return s != 0; }));
    AudioClip::ClearRegistry();  // the other tests hear the rendered loops
}

TEST(Synth, WavFilesCarryTheClipWithAStandardHeader) {
    const AudioClip& clip = Clip("button");
    const auto path = std::filesystem::temp_directory_path() / "herochain_synth_test_button.wav";
    ASSERT_TRUE(Synth::WriteWav(clip, path));
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    // 44 header bytes, then 2 bytes for each 16-bit sample; Samples already counts both channels.
    ASSERT_EQ(bytes.size(), 44 + clip.Samples().size() * 2);
    // Multi-byte fields are stored low byte first. The top byte is widened to uint32_t before its
    // shift, as a value of 128 or more would not fit a signed int.
    auto u32 = [&](size_t at) { return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t(bytes[at + 3]) << 24; };
    auto u16 = [&](size_t at) { return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8); };
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    // The size field leaves out the first 8 bytes, the tag and the field itself.
    EXPECT_EQ(u32(4), bytes.size() - 8);
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(u16(20), 1);   // integer PCM
    EXPECT_EQ(u16(22), 2);   // channels
    EXPECT_EQ(u32(24), 44100u);
    EXPECT_EQ(u16(34), 16);  // bits
    EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
    // Sample 100 lies at byte 244 and is the left value of frame 50, since the channels are
    // interleaved.
    EXPECT_EQ(static_cast<int16_t>(u16(44 + 2 * 100)), clip.Samples()[100]);
}

TEST(Synth, AWavThatCannotBeWrittenIsReportedAsAFailure) {
    Log::StartCapture();
    // WriteWav does not create the missing folder; it returns false and logs the reason.
    EXPECT_FALSE(Synth::WriteWav(Clip("button"), "/nonexistent-folder/button.wav"));
    EXPECT_TRUE(Log::CapturedContains("does not open for writing"));
    Log::StopCapture();
}

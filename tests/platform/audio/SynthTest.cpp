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

float PeakDbfs(const AudioClip& clip) {
    int peak = 0;
    for (int16_t s : clip.Samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return 20.f * std::log10(static_cast<float>(peak) / 32767.f);
}

// One channel of a clip as floats at full scale ±1.
std::vector<float> Channel(const AudioClip& clip, int channel) {
    std::vector<float> out;
    const auto samples = clip.Samples();
    for (size_t i = static_cast<size_t>(channel); i < samples.size(); i += static_cast<size_t>(clip.Channels())) {
        out.push_back(static_cast<float>(samples[i]) / 32768.f);
    }
    return out;
}

// BuildAll renders only what is not registered yet, so this costs one build per process.
const AudioClip& Clip(std::string_view name) {
    Synth::BuildAll();
    const AudioClip* clip = AudioClip::Find(name);
    EXPECT_NE(clip, nullptr) << name;
    static const AudioClip empty("none", Synth::kSampleRate, Synth::kChannels, {});
    return clip ? *clip : empty;
}

}  // namespace

TEST(Synth, EveryEffectIsShortStereoAndPeaksWhereItsMixLevelSaysWithoutClipping) {
    // The four attack sounds sit lower: many heroes fire them at once.
    const std::vector<std::string_view> crowd = {"sword", "bow", "gun", "magic"};
    ASSERT_EQ(Synth::EffectNames().size(), 15u);
    for (std::string_view name : Synth::EffectNames()) {
        const AudioClip& clip = Clip(name);
        SCOPED_TRACE(std::string(name));
        EXPECT_EQ(clip.SampleRate(), 44100);
        EXPECT_EQ(clip.Channels(), 2);
        EXPECT_GE(clip.Length(), 0.05f);
        EXPECT_LE(clip.Length(), 3.f);
        const bool isCrowd = std::find(crowd.begin(), crowd.end(), name) != crowd.end();
        EXPECT_NEAR(PeakDbfs(clip), isCrowd ? -4.f : -1.f, 0.1f);
    }
}

TEST(Synth, EffectsStartAndEndInSilenceSoTheyNeverClick) {
    for (std::string_view name : Synth::EffectNames()) {
        const AudioClip& clip = Clip(name);
        SCOPED_TRACE(std::string(name));
        for (int ch = 0; ch < 2; ++ch) {
            const auto x = Channel(clip, ch);
            ASSERT_FALSE(x.empty());
            EXPECT_LT(std::fabs(x.front()), 0.002f);
            EXPECT_LT(std::fabs(x.back()), 0.002f);
        }
    }
}

TEST(Synth, MusicLoopsLastEightToTwentySecondsSitUnderTheEffectsAndJoinWithoutAStep) {
    ASSERT_EQ(Synth::MusicNames().size(), 4u);
    for (std::string_view name : Synth::MusicNames()) {
        const AudioClip& clip = Clip(name);
        SCOPED_TRACE(std::string(name));
        EXPECT_GE(clip.Length(), 8.f);
        EXPECT_LE(clip.Length(), 20.f);
        EXPECT_NEAR(PeakDbfs(clip), -6.f, 0.1f);
        for (int ch = 0; ch < 2; ++ch) {
            const auto x = Channel(clip, ch);
            // At the loop point the last frame is followed by the first. A loop that was cut off
            // instead of wrapped jumps there by a good part of its level (0.1 and more).
            EXPECT_LT(std::fabs(x.front() - x.back()), 0.02f) << "channel " << ch;
            // And the seam follows the slope of the sound, as a second difference would.
            const float predicted = 2.f * x.back() - x[x.size() - 2];
            EXPECT_LT(std::fabs(x.front() - predicted), 0.02f) << "channel " << ch;
            // Notes and echoes still ringing at the end are heard in the first frame, as they are
            // when the loop repeats; a loop rendered without wrapping starts from dead silence.
            EXPECT_NE(x.front(), 0.f) << "channel " << ch;
        }
    }
}

TEST(Synth, EveryClipSoundsDifferentFromEveryOther) {
    std::vector<const AudioClip*> clips;
    for (auto names : {Synth::EffectNames(), Synth::MusicNames()})
        for (std::string_view name : names) clips.push_back(&Clip(name));
    for (size_t a = 0; a < clips.size(); ++a)
        for (size_t b = a + 1; b < clips.size(); ++b)
            EXPECT_FALSE(std::ranges::equal(clips[a]->Samples(), clips[b]->Samples()))
                << clips[a]->Name() << " and " << clips[b]->Name();
}

TEST(Synth, TheSameNameRendersTheSameSamplesEveryTime) {
    for (std::string_view name : {"bomb", "music_stage_1"}) {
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
    const AudioClip* before = &Clip("gem");
    EXPECT_EQ(Synth::BuildAll(), 0);
    EXPECT_EQ(AudioClip::Find("gem"), before);
    for (auto names : {Synth::EffectNames(), Synth::MusicNames()})
        for (std::string_view name : names) EXPECT_TRUE(AudioClip::IsRegistered(name)) << name;
}

TEST(Synth, WavFilesCarryTheClipWithAStandardHeader) {
    const AudioClip& clip = Clip("button");
    const auto path = std::filesystem::temp_directory_path() / "herochain_synth_test_button.wav";
    ASSERT_TRUE(Synth::WriteWav(clip, path));
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    ASSERT_EQ(bytes.size(), 44 + clip.Samples().size() * 2);
    auto u32 = [&](size_t at) { return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t(bytes[at + 3]) << 24; };
    auto u16 = [&](size_t at) { return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8); };
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(u32(4), bytes.size() - 8);
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(u16(20), 1);   // integer PCM
    EXPECT_EQ(u16(22), 2);   // channels
    EXPECT_EQ(u32(24), 44100u);
    EXPECT_EQ(u16(34), 16);  // bits
    EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
    EXPECT_EQ(static_cast<int16_t>(u16(44 + 2 * 100)), clip.Samples()[100]);
}

TEST(Synth, AWavThatCannotBeWrittenIsReportedAsAFailure) {
    Log::StartCapture();
    EXPECT_FALSE(Synth::WriteWav(Clip("button"), "/nonexistent-folder/button.wav"));
    EXPECT_TRUE(Log::CapturedContains("does not open for writing"));
    Log::StopCapture();
}

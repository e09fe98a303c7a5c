// The game's sounds as the synthesiser renders them: how long, how loud, how they start, end and
// loop, and that no two are alike.
#include "platform/audio/AudioClip.h"
#include "platform/audio/Synth.h"
#include "services/MusicLoops.h"
#include "services/SoundEffects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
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

TEST(GameSounds, EveryEffectIsShortStereoAndPeaksWhereItsMixLevelSaysWithoutClipping) {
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
        EXPECT_NEAR(PeakDbfs(clip), isCrowd ? SoundEffects::kCrowdPeakDbfs : SoundEffects::kPeakDbfs, 0.1f);
    }
}

TEST(GameSounds, EffectsStartAndEndInSilenceSoTheyNeverClick) {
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

TEST(GameSounds, MusicLoopsLastEightToTwentySecondsSitUnderTheEffectsAndJoinWithoutAStep) {
    ASSERT_EQ(Synth::MusicNames().size(), 4u);
    for (std::string_view name : Synth::MusicNames()) {
        const AudioClip& clip = Clip(name);
        SCOPED_TRACE(std::string(name));
        EXPECT_GE(clip.Length(), 8.f);
        EXPECT_LE(clip.Length(), 20.f);
        EXPECT_NEAR(PeakDbfs(clip), MusicLoops::kPeakDbfs, 0.1f);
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

TEST(GameSounds, EveryClipSoundsDifferentFromEveryOther) {
    std::vector<const AudioClip*> clips;
    for (auto names : {Synth::EffectNames(), Synth::MusicNames()})
        for (std::string_view name : names) clips.push_back(&Clip(name));
    for (size_t a = 0; a < clips.size(); ++a)
        for (size_t b = a + 1; b < clips.size(); ++b)
            EXPECT_FALSE(std::ranges::equal(clips[a]->Samples(), clips[b]->Samples()))
                << clips[a]->Name() << " and " << clips[b]->Name();
}

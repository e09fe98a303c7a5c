#include "platform/audio/PcmBuffer.h"
#include "platform/audio/Synth.h"
#include "platform/audio/Tone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace platform;

TEST(PcmBuffer, SoundRingingPastTheEndOfALoopIsHeardAtItsStart) {
    // A loop is the sum of every repeat folded onto one length: what a cut buffer twice as long
    // holds in its second half belongs at the head of the loop.
    constexpr size_t kLength = 8000;  // longer than the tone, so it wraps once
    const Tone tone{.wave = Wave::Saw, .freq = 300.f, .gate = 0.05f, .release = 0.02f, .pan = 0.4f};
    PcmBuffer loop(kLength, PcmBuffer::Ends::Wrap);
    PcmBuffer longer(2 * kLength, PcmBuffer::Ends::Cut);
    tone.Render(loop, kLength - 1000);
    tone.Render(longer, kLength - 1000);
    ASSERT_GT(tone.Duration() * Synth::kSampleRate, 1500.f);  // the tone really crosses the end
    for (size_t i = 0; i < kLength; ++i) {
        ASSERT_FLOAT_EQ(loop.Left(i), longer.Left(i) + longer.Left(i + kLength)) << i;
        ASSERT_FLOAT_EQ(loop.Right(i), longer.Right(i) + longer.Right(i + kLength)) << i;
    }
}

TEST(PcmBuffer, EchoesRepeatQuieterAndPingPongBetweenTheSides) {
    PcmBuffer strip(1000, PcmBuffer::Ends::Cut);
    strip.Add(10, 1.f, 0.f);
    strip.Echo(100.f / Synth::kSampleRate, 0.5f, 3, true);
    EXPECT_FLOAT_EQ(strip.Left(10), 1.f);
    EXPECT_FLOAT_EQ(strip.Right(110), 0.5f);  // first repeat on the other side
    EXPECT_FLOAT_EQ(strip.Left(110), 0.f);
    EXPECT_FLOAT_EQ(strip.Left(210), 0.25f);  // second back on the first side
    EXPECT_FLOAT_EQ(strip.Right(310), 0.125f);

    PcmBuffer loop(1000, PcmBuffer::Ends::Wrap);
    loop.Add(950, 1.f, 1.f);
    loop.Echo(100.f / Synth::kSampleRate, 0.5f, 1, false);
    EXPECT_FLOAT_EQ(loop.Left(50), 0.5f);  // the echo of a loop wraps too
}

TEST(PcmBuffer, SixteenBitConversionRoundsClampsAndSilencesNonNumbers) {
    struct Case {
        float in;
        int16_t out;
    };
    const std::vector<Case> cases = {
        {0.f, 0},          {0.5f, 16384},   {-0.5f, -16384},  {1.f, 32767},
        {-1.f, -32767},    {3.f, 32767},    {-3.f, -32767},   {std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::infinity(), 32767},
    };
    PcmBuffer buffer(cases.size(), PcmBuffer::Ends::Cut);
    for (size_t i = 0; i < cases.size(); ++i) buffer.Add(i, cases[i].in, -cases[i].in);
    const auto pcm = buffer.ToInt16();
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(pcm[2 * i], cases[i].out) << "left of " << cases[i].in;
        EXPECT_EQ(pcm[2 * i + 1], static_cast<int16_t>(-cases[i].out)) << "right of " << -cases[i].in;
    }
}

TEST(PcmBuffer, NormalisingSetsThePeakAndLeavesSilenceAlone) {
    PcmBuffer buffer(10, PcmBuffer::Ends::Cut);
    buffer.Add(3, 0.2f, -0.4f);
    buffer.NormalizePeak(-6.f);
    EXPECT_NEAR(buffer.Peak(), std::pow(10.f, -6.f / 20.f), 1e-6f);
    EXPECT_NEAR(buffer.Left(3), buffer.Peak() / 2.f, 1e-6f);

    PcmBuffer silent(10, PcmBuffer::Ends::Cut);
    silent.NormalizePeak(-1.f);
    EXPECT_EQ(silent.Peak(), 0.f);
}

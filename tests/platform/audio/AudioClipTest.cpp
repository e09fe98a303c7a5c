/*
 * Checks how a clip measures its samples and how the static registry hands clips out by name.
 * Register and RegisterAsync add clips; Find returns a stable pointer and waits for a clip still
 * being built. The registry and the log's once-only memory outlast a single test, so tests clear
 * the first before and after use and reset the second where a report is expected.
 */
#include "platform/audio/AudioClip.h"
#include "platform/util/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>
#include <vector>

using namespace platform;

namespace {
// A frame is a pair of samples, so 22050 frames hold 44100 values and last 0.5 s at 44100 Hz.
AudioClip Stereo(std::string name, size_t frames) {
    return AudioClip(std::move(name), 44100, 2, std::vector<int16_t>(frames * 2, 0));
}
}  // namespace

TEST(AudioClip, LengthCountsFramesAtTheSampleRate) {
    EXPECT_FLOAT_EQ(Stereo("a", 22050).Length(), 0.5f);
    EXPECT_FLOAT_EQ(AudioClip("mono", 22050, 1, std::vector<int16_t>(11025)).Length(), 0.5f);
    // A trailing half frame is dropped.
    EXPECT_EQ(AudioClip("odd", 44100, 2, std::vector<int16_t>(5)).FrameCount(), 2u);
}

TEST(AudioClip, ImpossibleFormatsLeaveAnEmptyClipAndSaySo) {
    Log::StartCapture();
    const AudioClip clip("bad", 0, 2, std::vector<int16_t>(100));
    EXPECT_TRUE(clip.Empty());
    EXPECT_EQ(clip.Length(), 0.f);
    EXPECT_TRUE(Log::CapturedContains("audio clip 'bad' has 0 Hz"));
    Log::StopCapture();
}

TEST(AudioClip, TheRegistryFindsClipsByNameAndReportsAnUnknownNameOnce) {
    AudioClip::ClearRegistry();
    Log::ResetOnce();
    const AudioClip& registered = AudioClip::Register(Stereo("test_ping", 100));
    EXPECT_EQ(AudioClip::Find("test_ping"), &registered);

    Log::StartCapture();
    EXPECT_EQ(AudioClip::Find("test_missing"), nullptr);
    EXPECT_EQ(AudioClip::Find("test_missing"), nullptr);
    const auto lines = Log::StopCapture();
    // Two failed lookups leave one line: the second returns null without a report.
    EXPECT_EQ(lines.size(), 1u);
    AudioClip::ClearRegistry();
}

TEST(AudioClip, ASecondClipUnderTheSameNameIsRefusedSoEarlierPointersStayValid) {
    AudioClip::ClearRegistry();
    const AudioClip& first = AudioClip::Register(Stereo("test_twice", 100));
    Log::StartCapture();
    // The 999-frame clip is dropped and the reference returned is that of the first, hence the
    // count of 100 below.
    const AudioClip& second = AudioClip::Register(Stereo("test_twice", 999));
    EXPECT_TRUE(Log::CapturedContains("already registered"));
    Log::StopCapture();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(AudioClip::Find("test_twice")->FrameCount(), 100u);
    AudioClip::ClearRegistry();
}

TEST(AudioClip, AClipBuiltInTheBackgroundIsWaitedForByTheFirstFind) {
    AudioClip::ClearRegistry();
    Log::ResetOnce();
    // The 50 ms sleep makes it likely that Find arrives while the clip is still being built;
    // IsRegistered does not depend on the build being done.
    AudioClip::RegisterAsync("test_slow", [] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return std::optional<AudioClip>(Stereo("test_slow", 441));
    });
    // An empty optional means the build gave no clip: Find then returns null and reports the name
    // as unknown.
    AudioClip::RegisterAsync("test_broken", [] { return std::optional<AudioClip>(); });
    EXPECT_TRUE(AudioClip::IsRegistered("test_slow"));

    const AudioClip* slow = AudioClip::Find("test_slow");
    ASSERT_NE(slow, nullptr);
    EXPECT_EQ(slow->FrameCount(), 441u);
    EXPECT_EQ(AudioClip::Find("test_slow"), slow);

    Log::StartCapture();
    EXPECT_EQ(AudioClip::Find("test_broken"), nullptr);
    EXPECT_TRUE(Log::CapturedContains("no audio clip named 'test_broken'"));
    Log::StopCapture();
    EXPECT_TRUE(AudioClip::AllBuilt());
    AudioClip::ClearRegistry();
}

/*
 * Plays AudioSource components in a Harness scene and reads the result from the null audio device.
 * Play starts a voice at once, while later changes to mute and volume are plain fields that reach
 * the voice when the harness steps a frame. Stepping also moves sound time on, 1/60 s per frame,
 * so lengths are tested in frames.
 */
#include "platform/app/Harness.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/util/Log.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;

namespace {

// Each sample is 1 rather than 0. The count is doubled for the two channels, so 0.25 s makes 11025
// frames and 22050 samples.
AudioClip Silence(std::string name, float seconds) {
    return AudioClip(std::move(name), 44100, 2, std::vector<int16_t>(static_cast<size_t>(seconds * 44100.f) * 2, 1));
}

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override { AudioDevice::Init(true); }
    // Runs before the fixture's members are destroyed, so the device shuts down while the harness
    // and the clips still exist.
    void TearDown() override { AudioDevice::Shutdown(); }

    AudioSource* MakeSource(const AudioClip& clip, bool loop) {
        auto* source = GameObject::Create("Audio: " + clip.Name())->AddComponent<AudioSource>();
        // The source holds a pointer, so the clip must outlive its use; the fixture keeps its
        // clips as members.
        source->clip = &clip;
        source->loop = loop;
        return source;
    }

    Harness harness;  // 1/60 s frames
    const AudioClip shot = Silence("shot", 0.25f);
    const AudioClip music = Silence("music", 1.f);
};

}  // namespace

TEST_F(AudioSourceTest, AOneShotPlaysForItsClipsLengthOfFrames) {
    AudioSource* source = MakeSource(shot, false);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(AudioDevice::PlayedClips(), std::vector<std::string>{"shot"});
    harness.Step(14);  // 0.233 s
    EXPECT_TRUE(source->isPlaying());
    // 16 frames make 0.267 s, just past the clip's 0.25 s.
    harness.Step(2);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ALoopingSourcePlaysOnAndItsMuteReachesTheVoiceWithinTheFrame) {
    AudioSource* source = MakeSource(music, true);
    source->Play();
    harness.Step(120);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(AudioDevice::PlayedClips().empty());

    source->mute = true;
    // The field has changed but no frame has run, so the voice still has its old volume.
    EXPECT_FLOAT_EQ(AudioDevice::Volume(source->voice()), 1.f);
    harness.Step(1);
    EXPECT_TRUE(source->isPlaying());  // muted, not stopped
    EXPECT_EQ(AudioDevice::Volume(source->voice()), 0.f);
    EXPECT_EQ(AudioDevice::MusicVoice(), 0u);  // a source is not the device's music track
    source->mute = false;
    source->volume = 0.5f;
    harness.Step(1);
    EXPECT_FLOAT_EQ(AudioDevice::Volume(source->voice()), 0.5f);
}

TEST_F(AudioSourceTest, TwoLoopingSourcesPlaySideBySide) {
    // The menu music keeps looping, muted, while a stage plays its own.
    AudioSource* menu = MakeSource(music, true);
    const AudioClip stageClip = Silence("stage", 1.f);
    AudioSource* stage = MakeSource(stageClip, true);
    menu->Play();
    menu->mute = true;
    stage->Play();
    // 90 frames are 1.5 s, past the end of both 1 s clips, so both must have looped.
    harness.Step(90);
    EXPECT_TRUE(menu->isPlaying());
    EXPECT_TRUE(stage->isPlaying());
    Destroy(&stage->gameObject());
    harness.Step(1);
    EXPECT_TRUE(menu->isPlaying());
}

TEST_F(AudioSourceTest, DisablingOrDestroyingASourceStopsItsSound) {
    AudioSource* disabled = MakeSource(music, true);
    disabled->Play();
    disabled->SetEnabled(false);
    // No Step comes in between: disabling stops the voice at once, unlike a change of mute.
    EXPECT_FALSE(disabled->isPlaying());

    AudioSource* destroyed = MakeSource(music, true);
    destroyed->Play();
    const AudioSource* raw = destroyed;
    Destroy(&destroyed->gameObject());
    EXPECT_FALSE(raw->isPlaying());  // memory lives until the end of the frame
}

TEST_F(AudioSourceTest, PlayingAgainRestartsAndAMissingClipIsReported) {
    AudioSource* source = MakeSource(shot, false);
    source->Play();
    harness.Step(10);
    source->Play();
    harness.Step(10);  // 0.33 s after the first start, 0.17 s after the second
    EXPECT_TRUE(source->isPlaying());

    Log::ResetOnce();
    Log::StartCapture();
    source->clip = nullptr;
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Log::CapturedContains("has no clip to play"));
    Log::StopCapture();
}

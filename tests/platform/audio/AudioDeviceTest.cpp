/*
 * Drives the static AudioDevice through its null output and through SDL's mixer. PlayOneShot and
 * PlayLoop return voice ids, with 0 for nothing played; PlayMusic keeps one current track, reached
 * through MusicVoice. On the null output the tests move time on with Update and so can step it
 * exactly, while the mixer runs in real time and has to be polled. Volume is a voice's own level,
 * or 0 for muted music, and PlayingVolume is the level after the effects or music scale. Device
 * state outlives a test, so each one ends with Shutdown.
 */
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/util/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace platform;

namespace {

// A sawtooth from -10000 to 9900 that repeats after 200 values. The index runs over interleaved
// samples, so left and right take alternate values, and 0.1 s gives 4410 frames in 8820 samples.
AudioClip Tone(std::string name, float seconds) {
    const auto frames = static_cast<size_t>(seconds * 44100.f);
    std::vector<int16_t> samples(frames * 2);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i % 200) * 100 - 10000);
    return AudioClip(std::move(name), 44100, 2, std::move(samples));
}

// Runs each test on the null output with a fresh Init. The mute and volume levels are static, so
// TearDown sets them back by hand to keep one test's levels from reaching the next.
class Headless : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        AudioDevice::Init(true);
    }
    void TearDown() override {
        AudioDevice::Shutdown();
        AudioDevice::SetMusicMuted(false);
        AudioDevice::SetMasterVolume(1.f);
        AudioDevice::SetEffectsVolume(1.f);
        AudioDevice::SetMusicVolume(1.f);
        Log::SetQuiet(false);
    }
    const AudioClip click = Tone("click", 0.1f);
    const AudioClip boom = Tone("boom", 0.5f);
    const AudioClip menu = Tone("menu", 2.f);
    const AudioClip stage = Tone("stage", 2.f);
};

// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedEnv {
public:
    // Only the pointer to the name is kept, so the name must outlive the object; the literals used
    // here do. The old value is copied because setenv can invalidate what getenv returned.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

TEST_F(Headless, OneShotsAreRecordedAndPlayTogetherForTheirClipsLength) {
    EXPECT_EQ(AudioDevice::Output(), AudioOutput::Null);
    const auto a = AudioDevice::PlayOneShot(click);
    const auto b = AudioDevice::PlayOneShot(boom, 0.5f);
    const auto c = AudioDevice::PlayOneShot(click);
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, c);  // the same clip twice is two voices
    EXPECT_EQ(AudioDevice::PlayedClips(), (std::vector<std::string>{"click", "boom", "click"}));
    EXPECT_TRUE(AudioDevice::IsPlaying(a) && AudioDevice::IsPlaying(b) && AudioDevice::IsPlaying(c));
    EXPECT_FLOAT_EQ(AudioDevice::Volume(b), 0.5f);

    // 0.2 s is past the click's 0.1 s but not the boom's 0.5 s; the next update brings the total
    // to 0.51 s and ends the boom too. A finished voice reports volume 0.
    AudioDevice::Update(0.2f);
    EXPECT_FALSE(AudioDevice::IsPlaying(a));
    EXPECT_TRUE(AudioDevice::IsPlaying(b));
    AudioDevice::Update(0.31f);
    EXPECT_FALSE(AudioDevice::IsPlaying(b));
    EXPECT_EQ(AudioDevice::Volume(b), 0.f);
}

TEST_F(Headless, LoopsPlayUntilStoppedEachWithItsOwnVolume) {
    const auto menuLoop = AudioDevice::PlayLoop(menu);
    const auto stageLoop = AudioDevice::PlayLoop(stage, 0.8f);
    AudioDevice::SetVolume(menuLoop, 0.f);  // the menu music muted under the stage's
    // Thirty times the length of the 2 s clips, so only looping voices can still be playing.
    AudioDevice::Update(60.f);
    EXPECT_TRUE(AudioDevice::IsPlaying(menuLoop));
    EXPECT_TRUE(AudioDevice::IsPlaying(stageLoop));
    EXPECT_EQ(AudioDevice::Volume(menuLoop), 0.f);
    EXPECT_FLOAT_EQ(AudioDevice::Volume(stageLoop), 0.8f);
    AudioDevice::Stop(stageLoop);
    EXPECT_FALSE(AudioDevice::IsPlaying(stageLoop));
    EXPECT_TRUE(AudioDevice::IsPlaying(menuLoop));
    EXPECT_TRUE(AudioDevice::PlayedClips().empty());  // loops are not one-shots
}

TEST_F(Headless, MusicMutesWithoutStoppingAndTheSameClipDoesNotRestart) {
    AudioDevice::PlayMusic(menu);
    EXPECT_EQ(AudioDevice::CurrentMusic(), "menu");
    AudioDevice::SetMusicMuted(true);
    EXPECT_TRUE(AudioDevice::IsMusicMuted());
    AudioDevice::Update(10.f);
    EXPECT_EQ(AudioDevice::CurrentMusic(), "menu");  // still looping, silently

    AudioDevice::ClearPlayedClips();
    AudioDevice::PlayMusic(menu);
    EXPECT_EQ(AudioDevice::CurrentMusic(), "menu");
    AudioDevice::SetMusicMuted(false);
    EXPECT_FALSE(AudioDevice::IsMusicMuted());

    AudioDevice::PlayMusic(stage);
    EXPECT_EQ(AudioDevice::CurrentMusic(), "stage");
    AudioDevice::StopMusic();
    EXPECT_EQ(AudioDevice::CurrentMusic(), "");
}

TEST_F(Headless, MutingBeforeTheMusicStartsKeepsItSilentFromItsFirstFrame) {
    AudioDevice::SetMusicMuted(true);
    AudioDevice::PlayMusic(menu);
    // Mute belongs to the device, not to a voice, so a track started later picks it up and gets
    // its full volume on unmuting.
    const auto music = AudioDevice::MusicVoice();
    EXPECT_TRUE(AudioDevice::IsPlaying(music));
    EXPECT_EQ(AudioDevice::Volume(music), 0.f);
    AudioDevice::SetMusicMuted(false);
    EXPECT_FLOAT_EQ(AudioDevice::Volume(music), 1.f);
}

TEST_F(Headless, VolumesAreClampedAndANonNumberIsSilence) {
    struct Case {
        float given;
        float kept;
    };
    // The same limits hold for a voice and for the master level: 2 becomes 1 and -1 becomes 0. NaN
    // compares false with any bound, so a plain clamp would let it through; it must come out as 0.
    for (const Case& c : std::vector<Case>{{2.f, 1.f}, {-1.f, 0.f}, {0.25f, 0.25f}, {std::nanf(""), 0.f}}) {
        const auto voice = AudioDevice::PlayLoop(menu, c.given);
        EXPECT_FLOAT_EQ(AudioDevice::Volume(voice), c.kept) << c.given;
        AudioDevice::SetMasterVolume(c.given);
        EXPECT_FLOAT_EQ(AudioDevice::MasterVolume(), c.kept) << c.given;
    }
}

TEST_F(Headless, AnEmptyClipPlaysNothingAndSaysSo) {
    Log::ResetOnce();
    Log::StartCapture();
    const AudioClip empty("nothing", 44100, 2, {});
    EXPECT_EQ(AudioDevice::PlayOneShot(empty), 0u);
    EXPECT_TRUE(AudioDevice::PlayedClips().empty());
    AudioDevice::PlayMusic(empty);
    EXPECT_EQ(AudioDevice::CurrentMusic(), "");
    EXPECT_TRUE(Log::CapturedContains("audio clip 'nothing' holds no sound"));
    Log::StopCapture();
}

TEST_F(Headless, ALongRunKeepsOnlyTheRecentOneShotsInItsRecord) {
    // The record is bounded: of 5000 shots between 1024 and 2048 names remain, so PlayedClips is
    // no full count after a long run.
    for (int i = 0; i < 5000; ++i) AudioDevice::PlayOneShot(click);
    EXPECT_GE(AudioDevice::PlayedClips().size(), 1024u);
    EXPECT_LE(AudioDevice::PlayedClips().size(), 2048u);
}

TEST_F(Headless, TheEffectsAndMusicLevelsScaleTheirVoicesAndReachPlayingLoopsAtOnce) {
    AudioDevice::SetEffectsVolume(0.5f);
    auto shot = AudioDevice::PlayOneShot(boom, 0.8f);
    AudioDevice::PlayMusic(menu);
    auto loop = AudioDevice::PlayLoop(stage, 0.6f);
    // Own volume times group level: the shot gives 0.8 * 0.5 = 0.4, while the loop answers to the
    // music level, still 1, and stays at 0.6.
    EXPECT_FLOAT_EQ(AudioDevice::PlayingVolume(shot), 0.4f);
    EXPECT_FLOAT_EQ(AudioDevice::PlayingVolume(loop), 0.6f) << "loops are music: full music level";
    // A new level acts on voices already playing: 0.6 * 0.25 = 0.15 for the loop and 1 * 0.25 for
    // the track.
    AudioDevice::SetMusicVolume(0.25f);
    EXPECT_FLOAT_EQ(AudioDevice::PlayingVolume(loop), 0.15f);
    EXPECT_FLOAT_EQ(AudioDevice::PlayingVolume(AudioDevice::MusicVoice()), 0.25f);
    EXPECT_FLOAT_EQ(AudioDevice::Volume(loop), 0.6f) << "the voice's own volume is what it was given";
    AudioDevice::SetVolume(loop, 1.f);
    EXPECT_FLOAT_EQ(AudioDevice::PlayingVolume(loop), 0.25f);
    // Muting and unmuting the music keeps the music level.
    AudioDevice::SetMusicMuted(true);
    EXPECT_EQ(AudioDevice::PlayingVolume(AudioDevice::MusicVoice()), 0.f);
    AudioDevice::SetMusicMuted(false);
    EXPECT_FLOAT_EQ(AudioDevice::PlayingVolume(AudioDevice::MusicVoice()), 0.25f);
    AudioDevice::SetMusicVolume(0.f);
    EXPECT_EQ(AudioDevice::PlayingVolume(loop), 0.f) << "a level of 0 is silence";
}

TEST(AudioDevice, UsedBeforeInitItRecordsLikeTheNullOutputAndWarnsOnce) {
    // Puts the device in its uninitialised state whatever ran before; ResetOnce lets the warning
    // appear again if it was already given.
    AudioDevice::Shutdown();
    Log::ResetOnce();
    Log::StartCapture();
    const AudioClip clip = Tone("early", 0.1f);
    AudioDevice::PlayOneShot(clip);
    AudioDevice::PlayOneShot(clip);
    const auto lines = Log::StopCapture();
    EXPECT_EQ(AudioDevice::PlayedClips().size(), 2u);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("before AudioDevice::Init"), std::string::npos);
    AudioDevice::Shutdown();
}

TEST(AudioDevice, WithoutASoundCardItFallsBackToTheSilentOutputAndSaysWhy) {
    // SDL reads this variable when its audio starts, so it must be set before Init.
    ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
    Log::StartCapture();
    // False means that no real output was opened, not that the device is unusable: one-shots still
    // get voice ids.
    EXPECT_FALSE(AudioDevice::Init(false));
    EXPECT_EQ(AudioDevice::Output(), AudioOutput::Null);
    EXPECT_TRUE(Log::CapturedContains("the game runs silent"));
    Log::StopCapture();
    const AudioClip clip = Tone("fallback", 0.1f);
    EXPECT_NE(AudioDevice::PlayOneShot(clip), 0u);
    AudioDevice::Shutdown();
}

TEST(AudioDevice, ThroughTheMixerClipsPlayAtOnceAndTheMusicLoopsAndMutes) {
    // SDL's dummy driver is a real mixer device that plays into nothing, in real time.
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    Log::SetQuiet(true);
    ASSERT_TRUE(AudioDevice::Init(false));
    ASSERT_EQ(AudioDevice::Output(), AudioOutput::Mixer);
    const AudioClip shortClip = Tone("short", 0.05f);
    const AudioClip music = Tone("music", 0.05f);  // shorter than the wait below: it has to loop
    // 2205 mono frames at 22050 Hz last 0.1 s and differ from the other clips in both rate and
    // channel count.
    const AudioClip mono("mono", 22050, 1, std::vector<int16_t>(2205, 1000));

    std::vector<AudioDevice::VoiceId> voices;
    for (int i = 0; i < 20; ++i) voices.push_back(AudioDevice::PlayOneShot(shortClip, 0.5f));  // more than the first channels
    for (auto v : voices) EXPECT_TRUE(AudioDevice::IsPlaying(v));
    EXPECT_NE(AudioDevice::PlayOneShot(mono), 0u);  // converted to the device format
    AudioDevice::PlayMusic(music);
    AudioDevice::SetMusicMuted(true);
    EXPECT_EQ(AudioDevice::Volume(AudioDevice::MusicVoice()), 0.f);

    // The dummy device plays in real time on its own thread; give it ample time under load.
    auto anyPlaying = [&] {
        for (auto v : voices)
            if (AudioDevice::IsPlaying(v)) return true;
        return false;
    };
    // Leaves as soon as the last 0.05 s shot has ended; 5 s of sleeping is only the limit for a
    // slow machine.
    for (int waited = 0; waited < 5000 && anyPlaying(); waited += 10) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(anyPlaying());
    EXPECT_EQ(AudioDevice::CurrentMusic(), "music");  // it outlasted its clip: it loops
    AudioDevice::SetMusicMuted(false);
    EXPECT_FLOAT_EQ(AudioDevice::Volume(AudioDevice::MusicVoice()), 1.f);
    AudioDevice::StopMusic();
    EXPECT_EQ(AudioDevice::CurrentMusic(), "");
    AudioDevice::Shutdown();
    EXPECT_EQ(AudioDevice::Output(), AudioOutput::None);
    Log::SetQuiet(false);
}

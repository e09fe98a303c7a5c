/*
 * Checks which sound objects and what music state the audio controller leaves after its methods
 * are called and frames are stepped. One-shot sounds are observed in two ways: as scene objects
 * with a known name prefix, and as clips in the audio device's played list. Music is judged by the
 * device volume of its voice, since muting leaves it playing. The sound and music switches belong
 * to the game manager, so tests set them there and not on the controller.
 */
#include "services/AudioController.h"

#include "GameStart.h"

#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"

#include <string_view>

using namespace game_start;
using platform::AudioDevice;
using platform::GameObject;

namespace {

class AudioControllerTest : public GameStartTest {
protected:
    void SetUp() override {
        GameStartTest::SetUp();
        audio = AudioController::Instance();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use `audio`
        // without checking it again.
        ASSERT_NE(audio, nullptr);
    }
    static int OneShotObjects() {
        int count = 0;
        for (GameObject* o : platform::Engine::Current().AllObjects())
            if (std::string_view(o->name).starts_with(AudioController::kOneShotPrefix)) ++count;
        return count;
    }
    // Makes 15 calls, one per sound. The first test expects that number of objects and clips, so a
    // sound added here changes its counts.
    void PlayEverySound() const {
        audio->SoundButtonAll();
        audio->SoundWin();
        audio->SoundLose();
        audio->SoundUpgradeSuccess();
        audio->SoundUpgradeSkillSuccess();
        audio->SoundBomb();
        audio->SoundGetGem();
        audio->SoundGetReward();
        audio->SoundDeath();
        audio->SoundGetHeroes();
        audio->SoundSword();
        audio->SoundBow();
        audio->SoundGun();
        audio->SoundMagic();
        audio->SoundSkillAhelaza();
    }
    bool MusicMuted() const { return AudioDevice::Volume(audio->BGmusic->voice()) == 0.f; }

    AudioController* audio = nullptr;
};

}  // namespace

TEST_F(AudioControllerTest, EverySoundPlaysOnItsOwnObjectThatGoesAfterTheClip) {
    PlayEverySound();
    EXPECT_EQ(OneShotObjects(), 15);
    EXPECT_NE(GameObject::Find("Audio: button"), nullptr);
    EXPECT_NE(GameObject::Find("Audio: skill"), nullptr);
    EXPECT_EQ(AudioDevice::PlayedClips().size(), 15u);
    // The extra 0.05 s carries the clock just past the end of the clip, so the check does not land
    // on the very frame of the removal.
    harness->StepSeconds(kEffectSeconds + 0.05f);
    EXPECT_EQ(OneShotObjects(), 0);
}

TEST_F(AudioControllerTest, WithSoundOffNoSoundObjectIsEverCreated) {
    GameManager::key_sound = 0;
    for (int frame = 0; frame < 3; ++frame) {
        PlayEverySound();
        audio->RunClip(audio->win);
        // Counted before the step, so an object that was created and would be removed during the
        // frame is caught as well.
        EXPECT_EQ(OneShotObjects(), 0);
        harness->Step();
    }
    EXPECT_TRUE(AudioDevice::PlayedClips().empty());
}

// A paused game keeps its sounds' objects until time runs again.
TEST_F(AudioControllerTest, ASoundObjectStaysWhileGameTimeIsStopped) {
    platform::Time::timeScale = 0.f;
    audio->SoundWin();
    // Three clip lengths pass in frames but none in game time, so the object must remain. Once the
    // scale is back at 1, a single clip length is enough to remove it.
    harness->StepSeconds(3 * kEffectSeconds);
    EXPECT_NE(GameObject::Find("Audio: win"), nullptr);
    platform::Time::timeScale = 1.f;
    harness->StepSeconds(kEffectSeconds + 0.05f);
    EXPECT_EQ(GameObject::Find("Audio: win"), nullptr);
}

TEST_F(AudioControllerTest, TheMenuMusicIsMutedWhileMusicIsOffOrAStageRuns) {
    struct Case {
        int key_music;
        bool isMSGamePlay;
        bool muted;
    };
    // Muted whenever key_music is 0 or a stage runs. The last row repeats the first to show that
    // the music becomes audible again after being muted.
    const Case cases[] = {{1, false, false}, {0, false, true}, {1, true, true}, {0, true, true}, {1, false, false}};
    ASSERT_TRUE(audio->BGmusic);
    EXPECT_EQ(audio->BGmusic->clip->Name(), AudioController::kMenuMusic);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key_music " << c.key_music << ", stage " << c.isMSGamePlay);
        GameManager::key_music = c.key_music;
        GameManager::isMSGamePlay = c.isMSGamePlay;
        harness->Step();
        EXPECT_EQ(MusicMuted(), c.muted);
        EXPECT_TRUE(audio->BGmusic->isPlaying());  // muted, never stopped
    }
}

TEST_F(AudioControllerTest, WithMusicOffTheMusicStartsMuted) {
    // The old harness is destroyed first; assigning the new one directly would build it while the
    // old one still existed. The switch is set in between so that the new start already sees it.
    harness.reset();
    GameManager::key_music = 0;
    harness = std::make_unique<platform::Harness>();
    // The pointer from SetUp belonged to the destroyed harness and has to be fetched again. No
    // frame is stepped before the check, so the music must be muted from the start.
    audio = AudioController::Instance();
    EXPECT_EQ(MusicMuted(), true);
}

TEST_F(AudioControllerTest, ASecondControllerRemovesItselfAndTheFirstSurvivesSceneChanges) {
    platform::Ref<GameObject> second = GameObject::Create("AudioController (2)");
    second->AddComponent<AudioController>();
    // The Ref turns false once its object is destroyed. With no step in between, the second
    // controller has to remove its object while it is being added.
    EXPECT_FALSE(second);
    platform::SceneManager::Register("AudioTestEmpty", [] {});
    harness->LoadScene("AudioTestEmpty");
    harness->Step();
    EXPECT_EQ(AudioController::Instance(), audio);
    EXPECT_TRUE(audio->BGmusic->isPlaying());
}

#pragma once
// The settings panel of the setting tab ("UIMain/setting"): pages of rows, the first of them with
// the two switches of the game's sound, effects and music. The switches flip
// GameManager::key_sound and key_music, which the audio controller obeys (effects play only while
// key_sound is 1; the music is muted from the next frame while key_music is 0); both are saved with
// the rest of the progress.
//
// The pages and their rows are built by the builders registered with SettingPages, so another part
// of the game adds its own page (or rows) without touching this panel. With more than one page a
// strip of page buttons sits under the title; `ShowPage` picks one.
//
// The panel slides in from the left when it opens and out again when closed.
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

#include <array>
#include <string>
#include <vector>

namespace platform {
class Image;
class RectTransform;
}  // namespace platform

class MainController;

class SettingController : public platform::Component {
public:
    static constexpr float kSlideIn = 0.5f;
    static constexpr float kSlideOut = 0.25f;
    static constexpr float kOutX = -1500.f;

    // ---- configured ---------------------------------------------------------------------------
    platform::Ref<platform::Image> imageBtnSound;
    platform::Ref<platform::Image> imageBtnMusic;
    std::array<std::string, 2> spriteOnOff;  // [0] on, [1] off
    platform::Ref<platform::RectTransform> board;
    // Per page: the page itself and its button's selected and unselected looks (no buttons with
    // a single page).
    std::vector<platform::Ref<platform::GameObject>> pages;
    std::vector<platform::Ref<platform::GameObject>> pageOn;
    std::vector<platform::Ref<platform::GameObject>> pageOff;

    // Set by the menu when it creates the panel; may be absent.
    platform::Ref<MainController> main;

    void OnclickBtnSound();
    void OnclickBtnMusic();
    void OnclickClose();
    // Page `index` shown, the others hidden; with the button sound when pressed.
    void OnclickPage(int index);
    void ShowPage(int index);
    int shownPage() const { return shownPage_; }

    void SetSound();
    void SetMusic();
    void SetMusicSound();
    // A switch of any row (SettingRows::Switch) in its on or off look, at the look's native size.
    void SetSwitch(platform::Image* image, bool on) const;

    void Start() override;

private:
    int shownPage_ = 0;
};

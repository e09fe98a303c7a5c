#pragma once
// The "Gallery" scene: every piece of art under assets/art in a grid that turns its pages by
// itself, the ten heroes walking in their four skins, the enemies, and sample text in English
// and Vietnamese, all animated. It exists to be looked at (and screenshotted by the smoke test):
// when it looks right, the renderer, the art and the fonts are right.
//
// A development scene of the game (`--scene Gallery`): it registers itself with the other scenes.
#include "platform/render/Graphics.h"
#include "platform/scene/Component.h"

#include <string>
#include <vector>

namespace platform {
class GameObject;
class SkeletonAnimation;
}  // namespace platform

class Gallery : public platform::Component {
public:
    static constexpr const char* kSceneName = "Gallery";
    static constexpr int kHeroCount = 10;
    static constexpr int kSkinCount = 4;
    static constexpr float kPageSeconds = 3.f;
    static constexpr float kPoseSeconds = 2.4f;

    static void Register();

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    // The art grid's current page (0-based) and the number of pages.
    int page() const;
    int pageCount() const;
    // The last page shows the interface widgets.
    bool showingWidgets() const;
    const std::vector<std::string>& art() const { return art_; }

private:
    platform::Ref<platform::GameObject> widgets_;
    // Moves every character on to the pose its clock has reached.
    void ApplyPoses();
    void DrawOverlay(platform::Graphics& graphics);
    void DrawArtGrid(platform::Graphics& graphics, platform::RectF area, float scale);
    void AddCharacter(const std::string& data, const std::string& skin, platform::Vector2 at, float height,
                      float phase);

    struct Character {
        platform::Ref<platform::SkeletonAnimation> skeleton;
        float phase;
        int pose = -1;
    };
    std::vector<Character> characters_;
    std::vector<std::string> art_;
    int overlayPass_ = 0;
    float time_ = 0.f;
};

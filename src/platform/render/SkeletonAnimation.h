#pragma once
// The character-animation component: a character drawn from its three SVG views, animated
// procedurally. Skeleton data is a resource folder ("SkeletonHero/3") holding front.svg,
// side.svg and back.svg, each with the layers "foot-left", "foot-right" and "body"; a single
// picture ("EffectGamePlay/Effect_Hp") also works, for every view, without feet or shadow.
//
// Animations on track 0 (the only track):
//   "move_A"  front view, walking     "move_B"  side view, walking (faces left; flipX for right)
//   "move_C"  back view, walking      "idle"    front view, breathing
//   any other name: an effect of `effectLength` seconds in the current view (a short hop).
// A walking cycle (two steps) lasts kStepCycle seconds, a breath kBreathCycle seconds.
// OnComplete listeners hear the animation's name each time a non-looping one ends (it then holds
// its last pose) and at every loop end of a looping one. Time advances in Update, in scaled
// time times `timeScale` (or unscaled with `unscaledTime`, for menus that pause the game).
//
// Size: `height` world units is the height of the picture's square (a character stands about
// three quarters of it tall); drawn centred on the transform, mirrored by flipX or a negative x
// scale, tinted and faded by `color`. A soft shadow ("Common/Shadow") sits under the feet.
#include "platform/render/Graphics.h"
#include "platform/render/WorldDrawable.h"
#include "platform/scene/Component.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace platform {

class SkeletonAnimation : public Component, public WorldDrawable {
public:
    static constexpr float kDefaultHeight = 1.6f;
    static constexpr float kStepCycle = 0.6f;
    static constexpr float kBreathCycle = 2.f;
    static constexpr float kSoleLine = 236.f / 256.f;  // where the feet stand, down the picture
    static constexpr const char* kShadowArt = "Common/Shadow";

    enum class View { Front, Side, Back };

    bool flipX = false;
    Color color = Color::white();
    int sortingOrder = 0;
    float height = kDefaultHeight;
    float effectLength = 0.5f;
    float timeScale = 1.f;
    bool unscaledTime = false;
    bool shadow = true;
    bool drawInWorld = true;  // false when a widget draws it with DrawInRect instead

    void SetSkeletonData(const std::string& path);
    const std::string& skeletonData() const { return data_; }
    void SetSkin(const std::string& skin) { skin_ = skin; }
    const std::string& skin() const { return skin_; }
    // Back to the rest pose with no animation playing (data and skin are kept).
    void Initialize();

    // Plays `name` on track 0 from its start (even when it is already playing).
    void SetAnimation(int track, const std::string& name, bool loop);
    void ClearTrack(int track);
    // The animation playing on track 0 ("" when none). A finished non-looping one stays current.
    const std::string& AnimationName() const { return animation_; }
    bool loop() const { return loop_; }
    float trackTime() const { return time_; }
    // The length of one play of an animation: a step cycle, a breath, or effectLength.
    float Duration(const std::string& name) const;
    View view() const { return view_; }
    // The picture drawn for the current view ("SkeletonHero/3/side").
    const std::string& ViewArt() const;

    // Called with the animation's name; returns an id for RemoveOnComplete. A listener may change
    // the animation or destroy the object; the remaining listeners then no longer hear this one.
    int OnComplete(std::function<void(const std::string&)> listener);
    void RemoveOnComplete(int id);

    // Moves the animation on by this many seconds (Update does it with the frame's time).
    void Advance(float seconds);
    void Update() override;

    int SortingOrder() const override { return sortingOrder; }
    float Depth() const override;
    bool DrawnInWorld() const override { return drawInWorld; }
    void Draw(Graphics& graphics, const Camera& camera) override;
    // Draws the character fitted into a screen rectangle (interface widgets), standing on its bottom.
    void DrawInRect(Graphics& graphics, RectF rect);
    // Whether any part of it is in the main camera's view (false when there is no camera).
    bool isVisible() const;

    // The procedural pose at this moment, as fractions of the picture's height.
    struct Pose {
        float bodyLift = 0.f;            // upwards
        float scaleX = 1.f, scaleY = 1.f;  // about the sole line
        float leftLift = 0.f, rightLift = 0.f;
        float leftShift = 0.f, rightShift = 0.f;  // towards the picture's right
    };
    Pose CurrentPose() const;

    // Rasterises ahead of drawing (Graphics::Prepare) what a character of this skeleton data and
    // skin needs when drawn `pixelHeight` screen pixels tall (its `height` on screen): every view,
    // the side view facing either way, at rest, walking, breathing and hopping, and its shadow. A
    // scene about to show the character calls it while the loading screen shows. `view` (a View's
    // number) prepares that view alone; -1 all three.
    static void PrepareArt(Graphics& graphics, const std::string& data, const std::string& skin, float pixelHeight,
                           int view = -1);

private:
    // Where the parts of one picture of w × h screen pixels centred on `center` go in `pose`.
    struct Layout {
        RectF shadow, leftFoot, rightFoot, body;
    };
    static Layout LayOut(const Pose& pose, Vector2 center, float w, float h, bool flipX);
    static Pose PoseAt(const std::string& animation, View view, float u);
    void DrawPicture(Graphics& graphics, Vector2 center, float width, float height, float rotation);
    void ResolveData();

    std::string data_;
    std::array<std::string, 3> views_;  // data_ + "/front", "/side", "/back"
    std::string skin_;
    // What kind of play animation_ is, worked out when it starts: the frame's Advance reads its
    // length without comparing names.
    enum class Play : unsigned char { None, Walk, Breath, Effect };
    static Play PlayOf(const std::string& name);
    float LengthOf(Play play) const;

    std::string animation_;
    Play play_ = Play::None;
    bool loop_ = false;
    bool completed_ = false;
    float time_ = 0.f;
    unsigned generation_ = 0;  // changes whenever a new animation starts
    View view_ = View::Front;
    bool singlePicture_ = false;
    bool layered_ = true;
    bool resolved_ = false;
    struct Listener {
        int id;
        std::function<void(const std::string&)> call;
    };
    std::vector<Listener> listeners_;
    int nextListener_ = 1;
};

}  // namespace platform

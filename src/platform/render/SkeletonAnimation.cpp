#include "platform/render/SkeletonAnimation.h"

#include "platform/render/ArtCache.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/util/Log.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace platform {
namespace {

constexpr float kEpsilon = 1e-4f;  // float time sums land a hair short of a whole cycle
constexpr int kMaxLoopsPerAdvance = 64;

// Walking: feet rise in turn, the body bobs up as a foot passes and squashes a little on landing.
constexpr float kFootLift = 0.055f;
constexpr float kFootStride = 0.035f;  // side view: feet swing forward and back
constexpr float kBob = 0.03f;
constexpr float kWalkSquash = 0.035f;
constexpr float kBreath = 0.025f;
constexpr float kHop = 0.07f;

bool IsWalk(const std::string& name) { return name == "move_A" || name == "move_B" || name == "move_C"; }

}  // namespace

void SkeletonAnimation::SetSkeletonData(const std::string& path) {
    data_ = path;
    // The three view paths once here, so that drawing builds no strings.
    views_ = {data_ + "/front", data_ + "/side", data_ + "/back"};
    resolved_ = false;
}

void SkeletonAnimation::ResolveData() {
    if (resolved_) return;
    resolved_ = true;
    ArtCache& art = ArtCache::Shared();
    singlePicture_ = !data_.empty() && !art.Exists(views_[0]) && art.Exists(data_);
    layered_ = !singlePicture_ && art.HasLayer(views_[0], "body");
}

void SkeletonAnimation::Initialize() {
    animation_.clear();
    play_ = Play::None;
    loop_ = false;
    completed_ = false;
    time_ = 0.f;
    ++generation_;
    view_ = View::Front;
    resolved_ = false;
}

void SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
    if (track != 0) {
        Log::WarningOnce("skeleton-track", fmt::format("animation '{}' asked for track {}; only track 0 plays, so it "
                                                       "plays there", name, track));
    }
    animation_ = name;
    play_ = PlayOf(name);
    loop_ = loop;
    completed_ = false;
    time_ = 0.f;
    ++generation_;
    if (name == "move_A" || name == "idle") view_ = View::Front;
    else if (name == "move_B") view_ = View::Side;
    else if (name == "move_C") view_ = View::Back;
}

void SkeletonAnimation::ClearTrack(int /*track*/) {
    animation_.clear();
    play_ = Play::None;
    time_ = 0.f;
    ++generation_;
}

SkeletonAnimation::Play SkeletonAnimation::PlayOf(const std::string& name) {
    if (name.empty()) return Play::None;
    if (IsWalk(name)) return Play::Walk;
    if (name == "idle") return Play::Breath;
    return Play::Effect;
}

// An effect's length is read when asked: effectLength may change while it plays.
float SkeletonAnimation::LengthOf(Play play) const {
    switch (play) {
        case Play::None: return 0.f;
        case Play::Walk: return kStepCycle;
        case Play::Breath: return kBreathCycle;
        case Play::Effect: return std::max(effectLength, 0.f);
    }
    return 0.f;
}

float SkeletonAnimation::Duration(const std::string& name) const { return LengthOf(PlayOf(name)); }

const std::string& SkeletonAnimation::ViewArt() const {
    if (singlePicture_) return data_;
    switch (view_) {
        case View::Side: return views_[1];
        case View::Back: return views_[2];
        default: return views_[0];
    }
}

int SkeletonAnimation::OnComplete(std::function<void(const std::string&)> listener) {
    listeners_.push_back({nextListener_, std::move(listener)});
    return nextListener_++;
}

void SkeletonAnimation::RemoveOnComplete(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void SkeletonAnimation::Update() { Advance((unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime) * timeScale); }

void SkeletonAnimation::Advance(float seconds) {
    if (play_ == Play::None || seconds <= 0.f || (completed_ && !loop_)) return;
    float duration = LengthOf(play_);
    time_ += seconds;
    for (int ends = 0; ends < kMaxLoopsPerAdvance; ++ends) {
        if (duration <= 0.f || time_ + kEpsilon < duration) return;
        if (loop_) {
            time_ = std::max(0.f, time_ - duration);
        } else {
            time_ = duration;
            completed_ = true;
        }
        if (listeners_.empty()) {
            if (!loop_) return;
            continue;
        }
        // Listeners may change the animation, add or remove listeners, or destroy us: walk a copy
        // and stop as soon as this play is no longer the current one.
        unsigned generation = generation_;
        std::string name = animation_;
        auto listeners = listeners_;
        auto life = lifeToken();
        for (auto& l : listeners) {
            l.call(name);
            if (!life->alive || generation != generation_) return;
        }
        if (!loop_) return;
    }
    time_ = std::fmod(time_, duration);  // a huge step: drop the remaining cycles silently
}

SkeletonAnimation::Pose SkeletonAnimation::CurrentPose() const {
    if (animation_.empty()) return {};
    float duration = LengthOf(play_);
    return PoseAt(animation_, view_, duration > 0.f ? Mathf::Clamp01(time_ / duration) : 0.f);
}

// `u`: how far through one play of the animation, 0 … 1.
SkeletonAnimation::Pose SkeletonAnimation::PoseAt(const std::string& animation, View view, float u) {
    Pose pose;
    if (animation.empty()) return pose;
    if (IsWalk(animation)) {
        float phase = 2.f * Mathf::PI * u;
        float s = std::sin(phase);
        pose.leftLift = std::max(0.f, s) * kFootLift;
        pose.rightLift = std::max(0.f, -s) * kFootLift;
        pose.bodyLift = std::abs(s) * kBob;
        // Stretched while a foot is up, squashed as it lands.
        float stretch = (std::abs(s) - 0.5f) * 2.f * kWalkSquash;
        pose.scaleY = 1.f + stretch;
        pose.scaleX = 1.f - stretch * 0.6f;
        if (view == View::Side) {
            float c = std::cos(phase);
            pose.leftShift = -c * kFootStride;
            pose.rightShift = c * kFootStride;
        }
    } else if (animation == "idle") {
        float s = std::sin(2.f * Mathf::PI * u);
        pose.scaleY = 1.f + s * kBreath;
        pose.scaleX = 1.f - s * kBreath * 0.5f;
    } else {
        float s = std::sin(Mathf::PI * u);
        pose.bodyLift = s * kHop;
        pose.scaleY = 1.f + s * 0.05f;
        pose.scaleX = 1.f - s * 0.04f;
    }
    return pose;
}

float SkeletonAnimation::Depth() const { return transform().position().z; }

bool SkeletonAnimation::isVisible() const {
    const Camera* camera = Camera::main();
    if (!camera) return false;
    Vector3 scale = transform().lossyScale();
    float half = height * 0.5f * std::max(std::abs(scale.x), std::abs(scale.y));
    return camera->IsVisible(transform().position(), {half, half});
}

void SkeletonAnimation::Draw(Graphics& graphics, const Camera& camera) {
    if (data_.empty() || color.a <= 0.f) return;
    Vector2 screen = graphics.screenSize();
    float ppu = camera.PixelsPerUnit(screen);
    Vector3 scale = transform().lossyScale();
    float h = height * std::abs(scale.y) * ppu;
    Vector2 c = camera.WorldToScreenPoint(transform().position(), screen);
    float reach = h * 0.75f * std::max(1.f, std::abs(scale.x / (scale.y == 0.f ? 1.f : scale.y)));
    if (h < 0.5f || c.x + reach < 0.f || c.y + reach < 0.f || c.x - reach > screen.x || c.y - reach > screen.y) return;
    ResolveData();
    Vector2 art = graphics.ArtSize(ViewArt());
    float aspect = art.x > 0.f && art.y > 0.f ? art.x / art.y : 1.f;
    float w = h * aspect * (scale.y == 0.f ? 0.f : std::abs(scale.x / scale.y));
    bool mirrored = scale.x < 0.f;
    bool saved = flipX;
    flipX = flipX != mirrored;
    DrawPicture(graphics, c, w, h, transform().rotation());
    flipX = saved;
}

void SkeletonAnimation::DrawInRect(Graphics& graphics, RectF rect) {
    if (data_.empty() || color.a <= 0.f || rect.w <= 0.f || rect.h <= 0.f) return;
    ResolveData();
    Vector2 art = graphics.ArtSize(ViewArt());
    float aspect = art.x > 0.f && art.y > 0.f ? art.x / art.y : 1.f;
    float h = std::min(rect.h, rect.w / aspect), w = h * aspect;
    DrawPicture(graphics, {rect.x + rect.w * 0.5f, rect.y + rect.h - h * 0.5f}, w, h, 0.f);
}

SkeletonAnimation::Layout SkeletonAnimation::LayOut(const Pose& pose, Vector2 center, float w, float h, bool flipX) {
    Layout out;
    float soleY = center.y - h * 0.5f + h * kSoleLine;
    float side = flipX ? -1.f : 1.f;
    float sw = w * 0.55f, sh = sw * (48.f / 128.f);
    out.shadow = {center.x - sw * 0.5f, soleY - sh * 0.5f, sw, sh};
    RectF box{center.x - w * 0.5f, center.y - h * 0.5f, w, h};
    out.leftFoot = {box.x + pose.leftShift * w * side, box.y - pose.leftLift * h, w, h};
    out.rightFoot = {box.x + pose.rightShift * w * side, box.y - pose.rightLift * h, w, h};
    float bw = w * pose.scaleX, bh = h * pose.scaleY;
    out.body = {center.x - bw * 0.5f, soleY - bh * kSoleLine - pose.bodyLift * h, bw, bh};
    return out;
}

// One picture of w × h screen pixels centred on `center`: shadow, both feet, then the body, each
// layer drawn into the same rectangle (moved by the pose) so that they line up as in the art.
void SkeletonAnimation::DrawPicture(Graphics& graphics, Vector2 center, float w, float h, float rotation) {
    Layout at = LayOut(CurrentPose(), center, w, h, flipX);
    auto drawLayer = [&](const std::string& path, const std::string& layer, RectF dest) {
        ArtDraw d;
        d.dest = dest;
        d.tint = color;
        d.flipX = flipX;
        d.skin = skin_;
        d.layer = layer;
        d.rotation = rotation;
        // Every layer turns about the character's centre, not its own rectangle's.
        d.pivot = {(center.x - dest.x) / dest.w, (center.y - dest.y) / dest.h};
        graphics.DrawArt(path, d);
    };

    if (shadow && !singlePicture_) {
        ArtDraw d;
        d.dest = at.shadow;
        d.tint = {1.f, 1.f, 1.f, color.a};
        graphics.DrawArt(kShadowArt, d);
    }
    const std::string& art = ViewArt();
    if (layered_) {
        drawLayer(art, "foot-left", at.leftFoot);
        drawLayer(art, "foot-right", at.rightFoot);
    }
    drawLayer(art, layered_ ? "body" : "", at.body);
}

void SkeletonAnimation::PrepareArt(Graphics& graphics, const std::string& data, const std::string& skin,
                                   float pixelHeight, int view) {
    if (data.empty() || pixelHeight < 0.5f || graphics.headless()) return;
    ArtCache& art = ArtCache::Shared();
    const std::string front = data + "/front";
    const bool single = !art.Exists(front) && art.Exists(data);
    const bool layered = !single && art.HasLayer(front, "body");
    // Enough steps through one play that its largest body is met.
    constexpr int kSamples = 48;
    struct View3 {
        View view;
        std::string path;
        const char* walk;
    };
    const View3 views[] = {{View::Front, single ? data : front, "move_A"},
                           {View::Side, single ? data : data + "/side", "move_B"},
                           {View::Back, single ? data : data + "/back", "move_C"}};
    const Vector2 center{pixelHeight, pixelHeight};  // anywhere: only the sizes matter
    for (const View3& v : views) {
        if (view >= 0 && view != static_cast<int>(v.view)) continue;
        Vector2 size = graphics.ArtSize(v.path);
        float w = pixelHeight * (size.x > 0.f && size.y > 0.f ? size.x / size.y : 1.f);
        // The walk and the hop in every view, the breath in the front one.
        std::vector<const char*> plays{v.walk, "hop"};
        if (v.view == View::Front) plays.push_back("idle");
        for (bool flip : {false, true}) {
            if (flip && v.view != View::Side) continue;  // only the side view is turned round
            ArtDraw d;
            d.skin = skin;
            d.flipX = flip;
            d.layer = layered ? "body" : "";
            // Where a play starts (a stage's "Ready", a pause) and at a hop's top the size holds
            // for a few frames and gets a texture of its own; while it moves, one texture as large
            // as the largest body stands in for all.
            Vector2 largest{};
            for (const char* play : plays)
                for (int i = 0; i < kSamples; ++i) {
                    RectF body = LayOut(PoseAt(play, v.view, static_cast<float>(i) / kSamples), center, w,
                                        pixelHeight, flip).body;
                    if (i == 0 || (i == kSamples / 2 && std::string_view(play) == "hop")) {
                        d.dest = body;
                        graphics.Prepare(v.path, d);
                    }
                    largest = {std::max(largest.x, body.w), std::max(largest.y, body.h)};
                }
            d.dest = {0.f, 0.f, largest.x, largest.y};
            graphics.PrepareChanging(v.path, d);
            if (!layered) continue;
            for (const char* foot : {"foot-left", "foot-right"}) {
                d.layer = foot;
                d.dest = {0.f, 0.f, w, pixelHeight};  // the feet keep the picture's size in every pose
                graphics.Prepare(v.path, d);
            }
        }
        if (!single) {  // its width follows the view's
            ArtDraw d;
            d.dest = LayOut({}, center, w, pixelHeight, false).shadow;
            graphics.Prepare(kShadowArt, d);
        }
    }
}

}  // namespace platform

/*
 * Builds and animates a showcase scene that runs without input. Start lists the art and creates
 * the characters; from then on Update advances one clock, time_, and the poses, the art page and
 * the overlay's motion are all computed from it. The characters are scene objects placed in world
 * units, while titles and the art grid are painted by an overlay pass in reference pixels,
 * registered in OnEnable and withdrawn in OnDisable. On the last page the grid gives way to the
 * separate GalleryWidgets object, which Update switches on and off.
 */
#include "services/Gallery.h"

#include "services/GalleryWidgets.h"

#include "platform/render/ArtCache.h"
#include "platform/render/Camera.h"
#include "platform/render/ReferenceFit.h"
#include "platform/render/RenderModule.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

using namespace platform;

namespace {

// Layout in world units (camera at the origin, 11.5 units up to the top edge).
constexpr float kHeroBox = 1.45f;
// Ten columns span 9 * 1.25 = 11.25 units, so their centres run from -5.625 to 5.625.
constexpr float kColumnStep = 1.25f;
constexpr float kFirstRowY = 7.85f;
// The four skin rows land at 7.85, 6.35, 4.85 and 3.35, which leaves the enemy row at 1.75 clear
// below them.
constexpr float kRowStep = 1.5f;
constexpr float kEnemyRowY = 1.75f;
// Layout of the overlay in reference pixels.
constexpr float kGridTop = 905.f;
constexpr int kGridColumns = 5;
constexpr int kGridRows = 4;

struct PoseStep {
    const char* animation;
    bool flip;
    bool loop;
};
// The order is the playing order. At kPoseSeconds each, the six steps take 14.4 seconds before the
// cycle repeats.
constexpr PoseStep kPoses[] = {
    {"move_A", false, true}, {"move_B", false, true}, {"move_B", true, true},
    {"move_C", false, true}, {"idle", false, true},   {"attack", false, false},
};
constexpr int kPoseCount = static_cast<int>(sizeof kPoses / sizeof kPoses[0]);

// Lists the enemy art folders as skeleton names relative to the art root. Errors go to ec instead
// of being thrown, so a missing folder gives an empty list and the scene simply has no enemy row.
std::vector<std::string> EnemyFolders() {
    std::vector<std::string> out;
    std::error_code ec;
    auto dir = ArtCache::Shared().root() / "SkeletonEnemy";
    for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        if (it->is_directory(ec)) out.push_back("SkeletonEnemy/" + it->path().filename().string());
    // Directory iteration has no guaranteed order; sorting gives each enemy the same column on
    // every run.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

void Gallery::Register() {
    SceneManager::Register(kSceneName, [] {
        GameObject* eye = GameObject::Create("Main Camera");
        eye->tag = "MainCamera";
        eye->transform().SetLocalPosition({0.f, 0.f, -10.f});
        eye->AddComponent<Camera>();
        GameObject::Create("Gallery")->AddComponent<Gallery>();
        GameObject* widgets = GameObject::Create("GalleryWidgets");
        widgets->AddComponent<GalleryWidgets>();
        // Hidden from the start; Gallery::Update looks the object up by its name and shows it when
        // its page comes.
        widgets->SetActive(false);
    });
}

// The phase, in seconds, is added to the shared clock, so characters change pose at different
// moments. Depth follows height (y / 10), which gives lower rows a smaller z.
void Gallery::AddCharacter(const std::string& data, const std::string& skin, Vector2 at, float height, float phase) {
    GameObject* object = GameObject::Create(data + " " + skin, &transform());
    object->transform().SetLocalPosition({at.x, at.y, at.y / 10.f});
    auto* skeleton = object->AddComponent<SkeletonAnimation>();
    skeleton->SetSkeletonData(data);
    skeleton->SetSkin(skin);
    skeleton->height = height;
    // The entry's pose starts at -1, which matches no step, so the next ApplyPoses is sure to set
    // an animation.
    characters_.push_back({Ref<SkeletonAnimation>(skeleton), phase});
}

void Gallery::Start() {
    art_ = ArtCache::Shared().ListArt();
    float left = -kColumnStep * (kHeroCount - 1) * 0.5f;
    for (int skin = 0; skin < kSkinCount; ++skin)
        for (int hero = 0; hero < kHeroCount; ++hero)
            AddCharacter("SkeletonHero/" + std::to_string(hero), "set " + std::to_string(skin),
                         {left + kColumnStep * hero, kFirstRowY - kRowStep * skin}, kHeroBox, 0.23f * hero + 0.4f * skin);
    auto enemies = EnemyFolders();
    // Enemies past the tenth in sorted order are left out. With none, count is 0 and the loop
    // below does nothing.
    int count = std::min<int>(static_cast<int>(enemies.size()), kHeroCount);
    float enemyLeft = -kColumnStep * (count - 1) * 0.5f;
    for (int i = 0; i < count; ++i)
        AddCharacter(enemies[i], "", {enemyLeft + kColumnStep * i, kEnemyRowY}, kHeroBox, 0.31f * i);
    // Gives each character its animation now rather than at the first Update.
    ApplyPoses();
}

void Gallery::Update() {
    time_ += Time::deltaTime;
    ApplyPoses();
    // The last page shows the interface widgets instead of art.
    if (!widgets_) widgets_ = Ref<GameObject>(GameObject::Find("GalleryWidgets", true));
    if (widgets_) widgets_->SetActive(showingWidgets());
}

bool Gallery::showingWidgets() const { return page() == pageCount() - 1; }

void Gallery::ApplyPoses() {
    for (auto& c : characters_) {
        if (!c.skeleton) continue;
        // With time_ 5.0 and phase 0.63, 5.63 / 2.4 floors to 2, the mirrored move_B.
        int pose = static_cast<int>(std::floor((time_ + c.phase) / kPoseSeconds)) % kPoseCount;
        // Setting the animation again on each frame would keep restarting it, so only a change of
        // step goes further.
        if (pose == c.pose) continue;
        c.pose = pose;
        const PoseStep& step = kPoses[pose];
        c.skeleton->flipX = step.flip;
        c.skeleton->effectLength = 0.8f;
        c.skeleton->SetAnimation(0, step.animation, step.loop);
    }
}

void Gallery::OnEnable() {
    // The pass captures this, so it must not outlive the component's enabled time; OnDisable
    // removes it by the stored id.
    overlayPass_ = Engine::Current().Module<RenderModule>().AddOverlayPass([this](Graphics& g) { DrawOverlay(g); });
}

void Gallery::OnDisable() {
    // The render module may already be gone when this runs, hence a lookup that can return null.
    if (auto* render = Engine::Current().FindModule<RenderModule>()) render->RemoveOverlayPass(overlayPass_);
    overlayPass_ = 0;
}

int Gallery::pageCount() const {
    int perPage = kGridColumns * kGridRows;
    // Rounds up, so a partly filled page counts: 45 files give (45 + 19) / 20 = 3 art pages and 4
    // in all. An empty list still keeps one art page.
    return std::max(1, (static_cast<int>(art_.size()) + perPage - 1) / perPage) + 1;  // + the widgets page
}

int Gallery::page() const { return static_cast<int>(time_ / kPageSeconds) % pageCount(); }

void Gallery::DrawOverlay(Graphics& graphics) {
    ReferenceFit fit = ReferenceFit::For(graphics.screenSize());
    // Converts a rectangle from reference pixels to screen pixels. Text sizes and outlines are
    // multiplied by fit.scale separately, so a new item needs both.
    auto box = [&](float x, float y, float w, float h) {
        Vector2 p = fit.ToScreen({x, y});
        return RectF{p.x, p.y, w * fit.scale, h * fit.scale};
    };

    TextStyle title;
    title.size = 64.f * fit.scale;
    title.outline = 4.f * fit.scale;
    title.color = Color::Hex(0xffd75a);
    graphics.DrawText("Hero Chain · Gallery", box(0, 24, 1080, 90), title);

    TextStyle vietnamese;
    vietnamese.size = 44.f * fit.scale;
    vietnamese.bold = false;
    vietnamese.shadow = true;
    // Moves the sine from -1..1 to 0..1, which keeps the green and blue below within 1.
    float pulse = 0.5f + 0.5f * std::sin(time_ * 3.f);
    vietnamese.color = {1.f, 0.85f + 0.15f * pulse, 0.75f + 0.25f * pulse, 1.f};
    graphics.DrawText("Tiếng Việt: Anh hùng, Bắt đầu", box(0, 118, 1080, 64), vietnamese);

    TextStyle small;
    small.size = 28.f * fit.scale;
    small.bold = false;
    small.align = TextAlign::MiddleLeft;
    small.color = Color::Hex(0xd8d0e8);
    graphics.DrawText(fmt::format("English: Start · Heroes · Shop      {:.1f} s", time_), box(40, 182, 1000, 40), small);

    if (!showingWidgets()) DrawArtGrid(graphics, box(20, kGridTop, 1040, 1920 - kGridTop - 16), fit.scale);
}

void Gallery::DrawArtGrid(Graphics& graphics, RectF area, float scale) {
    ArtDraw panel;
    panel.dest = area;
    panel.sliceBorder = 44.f * scale;
    panel.tint = {1.f, 1.f, 1.f, 0.92f};
    graphics.DrawArt("UI/Panel", panel);

    float pad = 34.f * scale;
    RectF inner{area.x + pad, area.y + pad, area.w - 2 * pad, area.h - 2 * pad};
    float header = 56.f * scale;

    TextStyle label;
    label.size = 30.f * scale;
    label.align = TextAlign::MiddleLeft;
    label.outline = 2.f * scale;
    graphics.DrawText(fmt::format("Art {} / {}  ({} files)", page() + 1, pageCount(), art_.size()),
                      {inner.x, inner.y, inner.w * 0.5f, header}, label);
    // The page timer: a bar filling from the left and a clock sweeping round.
    float progress = std::fmod(time_, kPageSeconds) / kPageSeconds;
    // At scale 1 the inner width is 972: the bar ends at 90%, about 875, and the clock starts at
    // 916, so they don't touch.
    RectF barBox{inner.x + inner.w * 0.52f, inner.y + header * 0.3f, inner.w * 0.38f, header * 0.4f};
    ArtDraw bar;
    bar.dest = barBox;
    graphics.DrawArt("UI/ProgressBarBg", bar);
    // The same ArtDraw is reused, so the fill lies exactly over its background.
    bar.fillAmount = progress;
    bar.tint = Color::Hex(0x7fe07a);
    graphics.DrawArt("UI/ProgressBarFill", bar);
    ArtDraw clock;
    clock.dest = {inner.x + inner.w - header, inner.y, header, header};
    clock.fillMethod = FillMethod::Radial360;
    clock.fillAmount = progress;
    graphics.DrawArt("UI/CoinIcon", clock);

    // The header strip is taken off first; at scale 1 a cell is 194.4 by 218.75.
    float cellW = inner.w / kGridColumns, cellH = (inner.h - header) / kGridRows;
    int first = page() * kGridColumns * kGridRows;
    TextStyle name;
    name.size = 18.f * scale;
    name.bold = false;
    name.wrap = true;
    name.color = Color::Hex(0xf0ecf8);
    name.outline = 1.5f * scale;
    // Keeps swaying pictures and long names inside the panel; it must be matched by the PopClip
    // after the loop.
    graphics.PushClip(inner);
    // The second condition ends a short page early: of 45 files, page 2 starts at index 40 and
    // draws five.
    for (int i = 0; i < kGridColumns * kGridRows && first + i < static_cast<int>(art_.size()); ++i) {
        const std::string& path = art_[first + i];
        // Cells fill row by row: i = 7 is column 2, row 1.
        RectF cell{inner.x + cellW * (i % kGridColumns), inner.y + header + cellH * (i / kGridColumns), cellW, cellH};
        RectF pictureBox{cell.x + 6 * scale, cell.y + 4 * scale, cell.w - 12 * scale, cell.h - 48 * scale};
        graphics.FillRect(pictureBox, {0.f, 0.f, 0.f, 0.18f});
        Vector2 size = graphics.ArtSize(path);
        // Art without a usable size is treated as square, which also avoids dividing by zero
        // below.
        if (size.x <= 0.f || size.y <= 0.f) size = {1.f, 1.f};
        // The smaller ratio fits the whole picture without distortion: 400 by 200 in a box of
        // 182.4 by 170.75 gives k = 0.456, drawn 182.4 by 91.2.
        float k = std::min(pictureBox.w / size.x, pictureBox.h / size.y);
        ArtDraw d;
        d.dest = {pictureBox.center().x - size.x * k * 0.5f, pictureBox.center().y - size.y * k * 0.5f, size.x * k, size.y * k};
        // A gentle sway shows that rotated art keeps its edges smooth.
        d.rotation = 4.f * std::sin(time_ * 2.f + static_cast<float>(i));
        graphics.DrawArt(path, d);
        // A space after each folder lets long paths wrap between their parts.
        std::string label;
        for (char ch : path) {
            label += ch;
            if (ch == '/') label += ' ';
        }
        graphics.DrawText(label, {cell.x + 2 * scale, cell.y + cell.h - 44 * scale, cell.w - 4 * scale, 42 * scale}, name);
    }
    graphics.PopClip();
}

namespace {
// Initialising this constant calls Register as the program starts; the comma expression just
// supplies a value to store.
const bool registeredGallery = (Gallery::Register(), true);
}  // namespace

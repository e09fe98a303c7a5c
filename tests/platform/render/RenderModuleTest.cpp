/*
 * Checks which objects the render module draws and in what order, by having test components write
 * their labels into a list when drawn. Each test points a file-wide pointer at its own list,
 * renders into a headless graphics and compares the whole list, so an extra, missing or misplaced
 * entry fails. World drawables report through that pointer, while overlay passes add to the same
 * list directly.
 */
#include "platform/app/Harness.h"
#include "platform/render/Camera.h"
#include "platform/render/NullGraphics.h"
#include "platform/render/RenderModule.h"
#include "platform/render/WorldDrawable.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Borrowed, not owned: a test must set it before rendering, since Draw uses it unchecked, and
// clear it again because the list dies with the test.
std::vector<std::string>* g_drawn = nullptr;

class Recorder : public Component, public WorldDrawable {
public:
    Recorder(std::string label, int order, bool inWorld = true) : label_(std::move(label)), order_(order), inWorld_(inWorld) {}
    int SortingOrder() const override { return order_; }
    // Larger is farther: the tests expect z 3 before z 1 before z -1.
    float Depth() const override { return transform().position().z; }
    bool DrawnInWorld() const override { return inWorld_; }
    void Draw(Graphics&, const Camera&) override { g_drawn->push_back(label_); }

private:
    std::string label_;
    int order_;
    bool inWorld_;
};

GameObject* Drawable(const std::string& label, int order, float z, bool inWorld = true) {
    GameObject* o = GameObject::Create(label);
    o->transform().SetLocalPosition({0.f, 0.f, z});
    o->AddComponent<Recorder>(label, order, inWorld);
    return o;
}

}  // namespace

TEST(RenderModule, DrawsTheWorldBySortingOrderThenFarthestFirstThenOverlays) {
    Harness harness;
    std::vector<std::string> drawn;
    g_drawn = &drawn;
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    // Sorting order outranks depth: this one's z of 0 is farther than "near" at -1, yet its order
    // of 5 puts it later.
    Drawable("hud-ish", 5, 0.f);
    Drawable("near", 0, -1.f);
    Drawable("far", 0, 3.f);
    Drawable("middle-first", 0, 1.f);
    Drawable("middle-second", 0, 1.f);  // equal keys: creation order
    Drawable("ground", -10, 0.f);
    // This one and the two after it must not be drawn, each kept out by a different switch: the
    // drawable's own answer, the object's activity, the component's enabled flag.
    Drawable("in a widget", 0, 0.f, false);
    Drawable("hidden", 0, 0.f)->SetActive(false);
    Drawable("disabled", 0, 0.f)->GetComponent<Recorder>()->SetEnabled(false);

    auto& render = harness.engine().Module<RenderModule>();
    render.AddOverlayPass([&](Graphics&) { drawn.push_back("overlay 1"); });
    int second = render.AddOverlayPass([&](Graphics&) { drawn.push_back("overlay 2"); });
    render.AddOverlayPass([&](Graphics&) { drawn.push_back("overlay 3"); });
    render.RemoveOverlayPass(second);

    NullGraphics headless;
    render.RenderFrame(headless);
    EXPECT_EQ(drawn, (std::vector<std::string>{"ground", "far", "middle-first", "middle-second", "near", "hud-ish",
                                               "overlay 1", "overlay 3"}));
    EXPECT_EQ(headless.drawCount(), 1);  // the clear; the recorders draw nothing themselves
    g_drawn = nullptr;
}

TEST(RenderModule, WithoutACameraOnlyTheOverlaysAreDrawn) {
    Harness harness;
    std::vector<std::string> drawn;
    g_drawn = &drawn;
    Drawable("sprite", 0, 0.f);
    auto& render = harness.engine().Module<RenderModule>();
    render.AddOverlayPass([&](Graphics&) { drawn.push_back("overlay"); });
    NullGraphics headless;
    render.RenderFrame(headless);
    EXPECT_EQ(drawn, (std::vector<std::string>{"overlay"}));
    g_drawn = nullptr;
}

// The module keeps its drawables in a list that follows enabling, activation and destruction;
// what it draws must be what a search of the live scene would find, in the same order.
TEST(RenderModule, ItsListFollowsEnablingActivationAndDestruction) {
    Harness harness;
    std::vector<std::string> drawn;
    g_drawn = &drawn;
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    // Made before the module exists: found when it is first asked for.
    GameObject* early = Drawable("early", 0, 0.f);
    // Inactive when the module is made, so it has to turn up in a later frame, once it is
    // activated.
    GameObject* hiddenEarly = Drawable("hidden early", 0, 0.f);
    hiddenEarly->SetActive(false);
    auto& render = harness.engine().Module<RenderModule>();
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = Drawable("child", 0, 0.f);
    // Only the parent is switched later, so the child has to follow a change made above it.
    child->transform().SetParent(&parent->transform());
    GameObject* toggled = Drawable("toggled", 0, 0.f);
    GameObject* doomed = Drawable("doomed", 0, 0.f);
    // Made and destroyed inside a build, before the build's end woke it.
    harness.engine().BeginBuild();
    GameObject* stillborn = Drawable("stillborn", 0, 0.f);
    Destroy(stillborn->GetComponent<Recorder>());
    Drawable("built", 0, 0.f);
    harness.engine().EndBuild();

    NullGraphics headless;
    auto frame = [&] {
        drawn.clear();
        render.RenderFrame(headless);
        return drawn;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(frame(), (Names{"early", "child", "toggled", "doomed", "built"}));

    parent->SetActive(false);
    toggled->GetComponent<Recorder>()->SetEnabled(false);
    // No step runs before the next frame, so a destroyed object must be left out even before it is
    // swept.
    Destroy(doomed);
    hiddenEarly->SetActive(true);
    EXPECT_EQ(frame(), (Names{"early", "hidden early", "built"}));

    harness.Step();  // the destroyed are swept
    parent->SetActive(true);
    toggled->GetComponent<Recorder>()->SetEnabled(true);
    Destroy(early->GetComponent<Recorder>());
    // Creation order, not the order in which they came back into play.
    EXPECT_EQ(frame(), (Names{"hidden early", "child", "toggled", "built"}));
    harness.Step();
    // A frame cannot tell an entry that is skipped from one that is gone; the count can. Left are
    // "hidden early", "child", "toggled" and "built".
    EXPECT_EQ(render.drawableCount(), 4u);
    g_drawn = nullptr;
}

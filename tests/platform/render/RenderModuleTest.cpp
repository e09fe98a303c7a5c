#include "platform/app/Harness.h"
#include "platform/render/Camera.h"
#include "platform/render/NullGraphics.h"
#include "platform/render/RenderModule.h"
#include "platform/render/WorldDrawable.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

std::vector<std::string>* g_drawn = nullptr;

class Recorder : public Component, public WorldDrawable {
public:
    Recorder(std::string label, int order, bool inWorld = true) : label_(std::move(label)), order_(order), inWorld_(inWorld) {}
    int SortingOrder() const override { return order_; }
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
    o->transform().localPosition = {0.f, 0.f, z};
    o->AddComponent<Recorder>(label, order, inWorld);
    return o;
}

}  // namespace

TEST(RenderModule, DrawsTheWorldBySortingOrderThenFarthestFirstThenOverlays) {
    Harness harness;
    std::vector<std::string> drawn;
    g_drawn = &drawn;
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    Drawable("hud-ish", 5, 0.f);
    Drawable("near", 0, -1.f);
    Drawable("far", 0, 3.f);
    Drawable("middle-first", 0, 1.f);
    Drawable("middle-second", 0, 1.f);  // equal keys: creation order
    Drawable("ground", -10, 0.f);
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

// Toasts: each slides in, stays and goes by itself; several overlap at the same place; none takes
// a touch.
#include "MenuFixture.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

using namespace menu_test;

namespace {

class Toast : public MenuTest {};

}  // namespace

// The toasts start half a second apart, so there is a moment when only the first has run out. Both
// keep the same anchor; the second doesn't push the first away.
TEST_F(Toast, TwoToastsOverlapAndEachGoesByItself) {
    OpenMenu();
    platform::Transform* layer = &Menu()->pointHigh->transform();
    GameManager::ShowNotification("first", layer);
    harness->StepSeconds(0.5f);
    GameManager::ShowNotification("second", layer);
    harness->Step();
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"first", "second"}));
    for (platform::Transform* child : layer->children()) {
        auto* rect = child->gameObject().GetComponent<platform::RectTransform>();
        EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 0.f);
        EXPECT_FLOAT_EQ(rect->anchoredPosition.y, Notification::kAnchorY);
        for (auto* graphic : child->gameObject().GetComponentsInChildren<platform::Graphic>(true))
            EXPECT_FALSE(graphic->raycastTarget) << "a toast takes no touches";
    }
    // Sliding in, staying, sliding out.
    const float life = 2.f * Notification::kSlide + Notification::kStay;
    // Half a second has already passed for the first toast, so this takes it to 0.1 s past its
    // life, while the second still has about 0.4 s left. The next half second ends that one too.
    harness->StepSeconds(life - 0.5f + 0.1f);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"second"}) << "the first one is gone, the second stays";
    harness->StepSeconds(0.5f);
    EXPECT_TRUE(Toasts().empty());
}

TEST_F(Toast, WithoutAScreenTheTextGoesToTheLog) {
    GameManager::ShowNotification("nowhere", nullptr);
    bool logged = false;
    // Other lines may have been logged as well, so the text is searched for in all of them.
    for (const auto& line : platform::Log::Captured()) logged = logged || line.find("nowhere") != std::string::npos;
    EXPECT_TRUE(logged);
}

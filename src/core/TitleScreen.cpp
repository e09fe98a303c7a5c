#include "core/TitleScreen.h"

#include "core/CSVReader.h"
#include "core/LoadDataStartGame.h"
#include "core/SaveGameController.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrift.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiPulse.h"

using platform::Color;
using platform::Image;
using platform::RectTransform;
using platform::Text;
namespace ui = platform::ui;

namespace {

// Layout in canvas units. The logo and the start button hold their places in the 1080 × 1920
// reference as fractions of the screen's height, so a longer screen spreads them apart and a
// landscape window (1440 high) draws them closer, never off the screen.
constexpr platform::Vector2 kLogoAnchor{0.5f, 0.724f};
constexpr platform::Vector2 kLogoSize{900.f, 360.f};
constexpr platform::Vector2 kStartAnchor{0.5f, 0.229f};
constexpr platform::Vector2 kStartSize{600.f, 200.f};
constexpr float kStartFont = 84.f;
constexpr platform::Vector2 kErrorAnchor{0.5f, 0.28f};
constexpr platform::Vector2 kErrorSize{960.f, 620.f};
constexpr float kErrorFont = 40.f;
constexpr float kErrorMargin = 48.f;
constexpr platform::Vector2 kBannerSize{1000.f, 230.f};  // room for five lines and a long folder name
constexpr float kBannerTop = -80.f;  // from the top edge
constexpr float kBannerFont = 34.f;
constexpr float kBannerMargin = 24.f;
// Two clouds drift across the sky, at different heights (from the top edge) and speeds.
struct Cloud {
    float fromTop, startX, scale, speed;
};
constexpr Cloud kClouds[] = {{-330.f, -200.f, 1.f, 16.f}, {-760.f, 260.f, 0.7f, 10.f}};
constexpr platform::Vector2 kCloudSize{320.f, 220.f};

constexpr Color kErrorRed = Color::Hex(0xc62828, 0.95f);
constexpr Color kBannerShade = Color::Hex(0x1a1020, 0.85f);

}  // namespace

void TitleScreen::Awake() {
    platform::Transform& root = transform();
    for (const Cloud& c : kClouds) {
        Image* cloud = ui::MakeImage(root, "Cloud", "UI/Cloud", {}, kCloudSize * c.scale);
        cloud->raycastTarget = false;
        cloud->gameObject().GetComponent<RectTransform>()->SetAnchor({0.5f, 1.f}, {c.startX, c.fromTop}, kCloudSize * c.scale);
        cloud->gameObject().AddComponent<platform::UiDrift>()->speed = c.speed;
    }
    Image* logo = ui::MakeImage(root, "Logo", "UI/Logo", {}, kLogoSize);
    logo->raycastTarget = false;
    logo->gameObject().GetComponent<RectTransform>()->SetAnchor(kLogoAnchor, {}, kLogoSize);

    if (CSVReader::loadError) BuildDataError(CSVReader::loadError->Describe());
    else BuildStartButton();

    // Why progress is not saved, or where an unreadable store was kept (once: the next start finds
    // a good store).
    if (auto notice = SaveGameController::SaveNotice(); !notice.term.empty()) BuildSaveBanner(notice.term, notice.detail);
}

void TitleScreen::BuildStartButton() {
    platform::Ref<LoadDataStartGame> target = loadData;
    startButton = ui::MakeButton(transform(), "OnclickStart", "UI/ButtonStart", {}, kStartSize, *this,
                                 [target] {
                                     if (target) target->OnclickStart();
                                 },
                                 "UIText/Start", kStartFont);
    startButton->GetComponent<RectTransform>()->SetAnchor(kStartAnchor, {}, kStartSize);
    startButton->gameObject().AddComponent<platform::UiPulse>();
}

void TitleScreen::BuildDataError(const std::string& where) {
    Image* panel = ui::MakeImage(transform(), "DataError", "", {}, kErrorSize);
    panel->gameObject().GetComponent<RectTransform>()->SetAnchor(kErrorAnchor, {}, kErrorSize);
    panel->color = kErrorRed;
    Text* message = ui::MakeText(panel->transform(), "Message", "UIText/DataError", {}, kErrorSize, kErrorFont);
    message->args = {where};
    message->gameObject().GetComponent<RectTransform>()->SetStretch(kErrorMargin, kErrorMargin, kErrorMargin,
                                                                     kErrorMargin);
    errorPanel = &panel->gameObject();
}

void TitleScreen::BuildSaveBanner(const std::string& term, const std::string& detail) {
    platform::GameObject* banner = ui::MakeRect(transform(), "SaveProblem", {}, kBannerSize);
    banner->GetComponent<RectTransform>()->SetAnchor({0.5f, 1.f}, {0.f, kBannerTop}, kBannerSize);
    auto* shade = banner->AddComponent<Image>();
    shade->color = kBannerShade;
    shade->raycastTarget = false;
    Text* message = ui::MakeText(banner->transform(), "Message", term, {}, kBannerSize, kBannerFont);
    message->args = {detail};
    message->gameObject().GetComponent<RectTransform>()->SetStretch(kBannerMargin, kBannerMargin / 2, kBannerMargin,
                                                                     kBannerMargin / 2);
    saveBanner = banner;
}

/*
 * Carries out the menu's outside calls and returns false when one was not made, so a caller can
 * react.
 */
#include "menus/MenuServices.h"

#include "platform/device/Device.h"
#include "platform/util/Log.h"
#include "services/App.h"
#include "services/RateController.h"

namespace menu_services {

bool OpenStore() {
    if (!App::Rate) {
        platform::Log::Warning("rate button: the rating service has not been started; the store page is not opened");
        return false;
    }
    App::Rate->OpenStore();
    return true;
}

bool OpenLink(const std::string& url) {
    if (url.empty()) {
        platform::Log::Warning("no link configured; nothing opened");
        return false;
    }
    const bool web = url.starts_with("https://") || url.starts_with("http://") || url.starts_with("mailto:");
    if (!web && platform::Device::Platform() != "Android" && platform::Device::Platform() != "iOS") {
        platform::Log::Info("no app on this device opens '{}'", url);
        return false;
    }
    return platform::Device::OpenURL(url);
}

}  // namespace menu_services

#include "menus/MenuServices.h"

#include "platform/device/Device.h"
#include "platform/util/Log.h"

namespace menu_services {

bool OpenStore() {
    platform::Log::Warning("rate button: the rating service is not available in this build; the store page is not opened");
    return false;
}

bool OpenLink(const std::string& url) {
    if (url.empty()) {
        platform::Log::Warning("no link configured; nothing opened");
        return false;
    }
    return platform::Device::OpenURL(url);
}

}  // namespace menu_services

#pragma once
// The native alert as an in-game modal panel (headless and offscreen runs, where no message box
// can be seen or pressed): a title, a text and "OK" (`OnclickAlertOk`).
#include "platform/services/ServicePanel.h"

namespace platform {

class AlertPanel : public ServicePanel {
public:
    static AlertPanel* Open(const std::string& title, const std::string& text);
    void OnclickAlertOk() { Close(); }
};

}  // namespace platform

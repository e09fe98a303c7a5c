#include "services/LocalizePrice.h"

#include "platform/ui/Text.h"
#include "services/App.h"
#include "services/IapController.h"

void LocalizePrice::Start() {
    platform::Text* label = _txtPrice.get();
    if (!label) return;
    // Scenes started without the services (development starts, tests) show no price rather than fail.
    if (App::Iap) label->SetText(App::Iap->GetPriceOfProduct(_productName));
}

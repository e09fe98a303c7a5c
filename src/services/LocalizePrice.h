#pragma once
// A label that shows a product's price as the purchase service reports it (App::Iap's
// GetPriceOfProduct), set when it first becomes active.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <string>

namespace platform {
class Text;
}

class LocalizePrice : public platform::Component {
public:
    std::string _productName;              // configured
    platform::Ref<platform::Text> _txtPrice;  // configured

    void Start() override;
};

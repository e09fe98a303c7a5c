#pragma once
// A modal message with a title, a text and one button to close it.
#include <string>

namespace platform {

class NativeAlert {
public:
    virtual ~NativeAlert() = default;
    virtual void Show(const std::string& title, const std::string& text) = 0;
};

}  // namespace platform

#include "platform/render/Graphics.h"

#include "platform/render/NullGraphics.h"

namespace platform {
namespace {
Graphics* g_current = nullptr;

NullGraphics& Headless() {
    static NullGraphics headless;
    return headless;
}
}  // namespace

Graphics& Graphics::Current() { return g_current ? *g_current : Headless(); }

// nullptr goes back to the headless backend.
void Graphics::SetCurrent(Graphics* graphics) { g_current = graphics; }

}  // namespace platform

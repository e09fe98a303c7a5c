#pragma once
// What SdlGraphics's source files share: colours as the bytes SDL takes.
#include "platform/math/Vector2.h"

#include <cmath>
#include <cstdint>

namespace platform::sdl_pixels {

inline uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.f)); }

}  // namespace platform::sdl_pixels

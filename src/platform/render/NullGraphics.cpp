/*
 * Answers size queries without a window by passing them to the shared text renderer and art cache;
 * nothing is computed here.
 */
#include "platform/render/NullGraphics.h"

#include "platform/render/ArtCache.h"
#include "platform/render/TextRenderer.h"

namespace platform {

Vector2 NullGraphics::MeasureText(const std::string& utf8, const TextStyle& style, float maxWidth) {
    return TextRenderer::Shared().Measure(utf8, style, maxWidth);
}

Vector2 NullGraphics::ArtSize(const std::string& path) { return ArtCache::Shared().ArtSize(path); }

}  // namespace platform

#pragma once
// Whether the interface's texts fit their boxes: a wrapped text needs no more lines than its box
// is high, a text on one line is no wider than its box. Sizes are the unscaled canvas units of
// the layout (font and box alike), so what fits holds at every window shape, with one exception
// the check takes in: no text is drawn below Text::kMinPixels, so on a small landscape window
// (800 × 600, where the canvas is 1440 units high) a small font is drawn larger than its size; and
// a line that shrinks to fit (Text::shrinkToFit) only has to fit at that smallest size.
#include "platform/render/TextRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace text_fit {

inline constexpr float kRoom = 0.97f;  // the share of its box's width a text may take
// The smallest font size as drawn on an 800 × 600 window, in canvas units.
inline constexpr float kSmallestDrawn = platform::Text::kMinPixels * 1440.f / 600.f;

// What overflows among the active texts of the scene now, one line per text ("" when all fit).
inline std::string Overflowing() {
    std::string faults;
    auto& renderer = platform::TextRenderer::Shared();
    for (platform::GameObject* o : platform::Engine::Current().AllObjects(false)) {
        auto* text = o->GetComponent<platform::Text>();
        auto* rect = o->GetComponent<platform::RectTransform>();
        if (!text || !rect || !text->alive()) continue;
        const std::string shown = text->Shown();
        if (shown.empty()) continue;
        platform::TextStyle style;
        // A line that shrinks to fit is drawn smaller where it must, never below the smallest size.
        const bool shrinks = text->shrinkToFit && !text->wrap;
        style.size = shrinks ? kSmallestDrawn : std::max(text->fontSize, kSmallestDrawn);
        style.bold = text->bold;
        style.wrap = text->wrap;
        const platform::Vector2 box = rect->size();
        // Font sizes are whole pixels on screen, so a small window draws a text up to a few per
        // cent wider than its canvas size: a text must fit a box that much narrower.
        const float width = box.x * kRoom;
        const platform::TextLayout layout = renderer.Layout(shown, style, width);
        // A line's box holds the letters; the line spacing below the last line may stick out.
        const float needed = layout.height() - (layout.lineHeight - (shrinks ? style.size : text->fontSize));
        if (layout.width > width || needed > box.y + 1.f)
            faults += fmt::format("'{}' ({}) needs {:.0f}×{:.0f} in {:.0f}×{:.0f}\n", shown, o->name, layout.width,
                                  needed, box.x, box.y);
    }
    return faults;
}

}  // namespace text_fit

#include "platform/ui/Text.h"

#include "platform/device/Accessibility.h"
#include "platform/i18n/Localization.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <fmt/args.h>
#include <fmt/format.h>

namespace platform {

void Text::SetTerm(std::string key, std::vector<std::string> arguments) {
    termKey = std::move(key);
    args = std::move(arguments);
}

std::string Text::Shown() const {
    if (termKey.empty()) return text;
    std::string term = Localization::Get(termKey);
    if (args.empty()) return term;
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    for (const auto& a : args) store.push_back(a);
    try {
        return fmt::vformat(term, store);
    } catch (const fmt::format_error&) {
        return term;  // a broken term text shows as it is rather than not at all
    }
}

const std::string& Text::ShownForDraw() {
    if (termKey.empty()) return text;
    unsigned long long revision = Localization::Revision();
    if (!shownValid_ || revision != shownRevision_ || shownTerm_ != termKey || shownArgs_ != args) {
        shown_ = Shown();
        shownTerm_ = termKey;
        shownArgs_ = args;
        shownRevision_ = revision;
        shownValid_ = true;
    }
    return shown_;
}

// The larger-text factor that still fits the box: the full factor, else the largest of a few
// steps back towards 1 whose text fits (1 itself when none does, as the text was designed).
// Measuring is not free, so the answer is kept while the text, the box and the factor stay.
float Text::FitLarger(Graphics& g, const std::string& shown, RectF r, const TextStyle& style, float larger) {
    if (fitValid_ && fitText_ == shown && fitW_ == r.w && fitH_ == r.h && fitBase_ == style.size && fitLarger_ == larger)
        return fitFactor_;
    constexpr int kSteps = 4;
    float chosen = 1.f;
    for (int i = 0; i < kSteps; ++i) {
        float k = larger - (larger - 1.f) * float(i) / kSteps;
        TextStyle trial = style;
        trial.size *= k;
        Vector2 size = g.MeasureText(shown, trial, r.w);
        if (size.y <= r.h * 1.05f && (wrap || size.x <= r.w * 1.02f)) {
            chosen = k;
            break;
        }
    }
    fitValid_ = true;
    fitText_ = shown;
    fitW_ = r.w;
    fitH_ = r.h;
    fitBase_ = style.size;
    fitLarger_ = larger;
    fitFactor_ = chosen;
    return chosen;
}

// The factor that brings a single line within its box's width (1 when it fits), kept while the
// text, the box's width and the size stay the same: a counter measures only when its number changes.
float Text::FitShrink(Graphics& g, const std::string& shown, RectF r, const TextStyle& style) {
    if (shrinkText_ == shown && shrinkW_ == r.w && shrinkBase_ == style.size) return shrinkFactor_;
    float k = 1.f;
    float width = g.MeasureText(shown, style, 0.f).x;
    if (width > r.w && width > 0.f && style.size > 0.f)
        k = std::max(r.w / width, std::min(1.f, kMinPixels / style.size));
    shrinkText_ = shown;
    shrinkW_ = r.w;
    shrinkBase_ = style.size;
    shrinkFactor_ = k;
    return k;
}

void Text::Draw(Graphics& g, RectF r, float alpha) {
    const std::string& shown = ShownForDraw();
    if (shown.empty()) return;
    // Canvas units to pixels, but never smaller than can be read (the outline keeps its share).
    float s = Canvas::ScaleFactor(g.screenSize());
    if (fontSize > 0.f && fontSize * s < kMinPixels) s = kMinPixels / fontSize;
    TextStyle style;
    style.size = fontSize * s;
    style.color = color;
    style.color.a *= alpha;
    style.bold = bold;
    style.align = alignment;
    style.wrap = wrap;
    style.outline = outline * s;
    style.outlineColor = outlineColor;
    style.outlineColor.a *= alpha;
    style.shadow = shadow;
    if (style.color.a <= 0.001f) return;
    if (float larger = Accessibility::TextScale(); larger > 1.f) {
        float k = FitLarger(g, shown, r, style, larger);
        style.size *= k;
        style.outline *= k;
    }
    if (shrinkToFit && !wrap) {
        float k = FitShrink(g, shown, r, style);
        style.size *= k;
        style.outline *= k;
    }
    g.DrawText(shown, r, style);
}

}  // namespace platform

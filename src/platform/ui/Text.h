#pragma once
// A line or block of text in its rectangle. With a term key it shows that localised term and
// follows language changes; `args` fill the term's {0}, {1} … placeholders. The player's larger-text
// choice (Accessibility::TextScale) draws it larger where it still fits its box.
#include "platform/ui/Graphic.h"

#include <string>
#include <vector>

namespace platform {

class Text : public Graphic {
public:
    // The smallest text drawn, in screen pixels: what a desktop window still reads comfortably.
    // The canvas rule keeps the game's smallest sizes (34 canvas units) at about this on a
    // landscape window; narrower windows would go below it, and there text is drawn at this size.
    static constexpr float kMinPixels = 14.f;

    Text() { raycastTarget = false; }

    std::string text;
    std::string termKey;           // when set, text comes from the localisation
    std::vector<std::string> args;
    float fontSize = 56.f;         // canvas units
    bool bold = true;
    TextAlign alignment = TextAlign::MiddleCenter;
    bool wrap = true;
    float outline = 0.f;           // canvas units
    Color outlineColor = Color::Hex(0x1a1020);
    bool shadow = false;
    // A single line (wrap off) that would run past its box is drawn smaller until it fits, never
    // below kMinPixels: for counters whose numbers grow.
    bool shrinkToFit = false;

    void SetText(std::string value) { text = std::move(value); termKey.clear(); }
    void SetTerm(std::string key, std::vector<std::string> arguments = {});
    // The text as shown now.
    std::string Shown() const;

    void Draw(Graphics& g, RectF screenRect, float alpha) override;

private:
    // The shown text of a term, kept while the term, its arguments and the terms stay the same,
    // so that drawing a term's text every frame builds no strings.
    const std::string& ShownForDraw();
    float FitLarger(Graphics& g, const std::string& shown, RectF box, const TextStyle& style, float larger);
    float FitShrink(Graphics& g, const std::string& shown, RectF box, const TextStyle& style);
    std::string shrinkText_;
    float shrinkW_ = 0.f, shrinkBase_ = 0.f, shrinkFactor_ = 1.f;
    std::string shown_, shownTerm_;
    std::vector<std::string> shownArgs_;
    unsigned long long shownRevision_ = 0;
    bool shownValid_ = false;
    // The last larger-text fit (see FitLarger).
    std::string fitText_;
    float fitW_ = 0.f, fitH_ = 0.f, fitBase_ = 0.f, fitLarger_ = 0.f, fitFactor_ = 1.f;
    bool fitValid_ = false;
};

}  // namespace platform

/*
 * Anchors the board to the middle or an edge of its panel, choosing between two configured places
 * by the panel's shape and keeping the board's size.
 */
#include "gameplay/screens/TutorialBoard.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

using platform::Vector2;

void TutorialBoard::Fit() {
    auto* panel = GetComponent<platform::RectTransform>();
    // Leaves before fitted_ is stored, so a later Update tries again.
    if (!board || !panel) return;
    const Vector2 size = panel->size();
    if (size.x == fitted_.x && size.y == fitted_.y) return;
    fitted_ = size;
    const Vector2 boardSize = board->sizeDelta;
    switch (IsWide(size) ? wide : tall) {
        case Place::High: board->SetAnchor({0.5f, 0.5f}, {0.f, kHighY}, boardSize); break;
        case Place::Low: board->SetAnchor({0.5f, 0.f}, {0.f, kLowMargin}, boardSize); break;
        case Place::Left: board->SetAnchor({0.f, 0.5f}, {kSideMargin, 0.f}, boardSize); break;
        case Place::Right: board->SetAnchor({1.f, 0.5f}, {-kSideMargin, 0.f}, boardSize); break;
    }
}

/*
 * Two plain globals sit behind these calls, so a change shows at the next read and nobody is
 * notified.
 */
#include "platform/device/Accessibility.h"

#include <algorithm>

namespace platform {
namespace {
bool g_reducedMotion = false;
float g_textScale = 1.f;
}  // namespace

void Accessibility::SetReducedMotion(bool reduced) { g_reducedMotion = reduced; }
bool Accessibility::ReducedMotion() { return g_reducedMotion; }
float Accessibility::InterfaceTweenFactor() { return g_reducedMotion ? kReducedTweens : 1.f; }
// A scale of 0.8 is stored as 1.
void Accessibility::SetTextScale(float scale) { g_textScale = std::clamp(scale, 1.f, kMaxTextScale); }
float Accessibility::TextScale() { return g_textScale; }

}  // namespace platform

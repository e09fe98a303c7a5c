#pragma once
// The awakening information window ("UIMain/InfoAwakeHero", on the menu's high layer, opened from
// the hero panel): the hero in its tier skin and the three quality attributes its tiers add, one
// line per tier ("+20% Damage"; the on-hit and on-death effects of the third tier by name only).
// The lines of tiers already reached are white, the others keep their own colour. Only reads.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <array>
#include <string>
#include <vector>

namespace platform {
class RectTransform;
class SkeletonGraphic;
class Text;
}  // namespace platform

class InfoAwakeHero : public platform::Component {
public:
    static constexpr float kPopTime = 0.5f;
    static constexpr int kLastPercentAttribute = 5;  // ids above it are effects without a size

    // ---- configured ---------------------------------------------------------------------------
    platform::Ref<platform::RectTransform> board;
    platform::Ref<platform::SkeletonGraphic> skeletonHr;
    std::vector<platform::Ref<platform::Text>> textQuality;  // one line per tier

    // Attribute names by attribute id ("UIText/Attribute_" + name is the label).
    std::array<std::string, 10> nameAttributeFollowID{};

    void SetInfo(int idHr);
    void SetSkeletonHero(int idHr, int quality);
    void OnclickOk();

    // The line of one attribute: "+20% Damage", or the label alone for ids past the percentages.
    std::string Line(int idAttribute, int percent) const;

    void Awake() override;
    void Start() override;
};

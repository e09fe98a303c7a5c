#pragma once
// The development scene "HeroSkills" (`--scene HeroSkills`): the real stage, whose spawner is
// stopped and whose chain stands still at the middle of the field facing down, with a row of six
// harmless enemies (slime warriors that stand where they are put) below the leader; 1.4 seconds
// in, the leader fires its skill through the skill button's own path (SwipeHeroes::OnclickSkill).
// tools/hero-skills-sheet pictures it for every leader.
#include "platform/scene/Component.h"

class SkillShowcase : public platform::Component {
public:
    static constexpr const char* kSceneName = "HeroSkills";
    static constexpr float kSkillAt = 1.4f;

    void Start() override;

private:
    void PlaceEnemies();
};

#pragma once
// Creating the enemies' objects from their templates by path, with one rule for a path that has no
// template (a kind name or an effect the tables ask for but nobody registered): it is logged once,
// with its path, nothing is created and the caller goes on without it. The stage never stops and
// the log is not flooded by a spawner or an attack that asks again every few seconds.
//
// Also the paths the enemies are built from, so that the spawner, the tests and the tools ask for
// the same names: "Enemies/Monster_" + kind name (a single enemy or a chain's head),
// "EnemiesTail/Tail_" + kind name (a member behind a head), "Enemies/Monster_Tutorial".
#include "platform/math/Vector2.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

class EnemyTemplates {
public:
    static constexpr const char* kHeadPrefix = "Enemies/Monster_";
    static constexpr const char* kTailPrefix = "EnemiesTail/Tail_";
    static constexpr const char* kTutorial = "Enemies/Monster_Tutorial";

    static std::string HeadPath(int idEnemy);
    static std::string TailPath(int idEnemy);

    // Every template path a stage can ask for: heads and tails of the nine kinds, the tutorial
    // dummy, and what they fire and show (effAttack of each kind, the burst of an exploding
    // projectile, the freeze look and the web on a slowed hero).
    static std::vector<std::string> AllPaths();

    // The object, or nullptr (logged once per path) when the path has no template.
    static platform::GameObject* Instance(const std::string& path, platform::Vector3 position, float rotation = 0.f);
    static platform::GameObject* Instance(const std::string& path, platform::Transform* parent);

private:
    static bool Known(const std::string& path);
};

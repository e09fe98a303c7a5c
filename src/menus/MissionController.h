#pragma once
// One row of the mission panel: the description of the mission's next star (or of its last one
// once all are claimed), the progress bar with "progress/target", the reward with its coin or gem
// icon, and the claim button, shown while the next star is reached. A claim pays the reward, flies
// the icons to the counter, moves to the next star and refreshes the quest tab's red point; the
// progress stays, so the next star may be claimable at once.
#include "core/DataMission.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <string>
#include <vector>

namespace platform {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace platform

struct MissionMain;
class SystemMissionController;

class MissionController : public platform::Component {
public:
    // ---- configured ---------------------------------------------------------------------------
    platform::Ref<platform::GameObject> btnReceive;
    platform::Ref<platform::Image> ImageBonus;
    platform::Ref<platform::Image> clipProgress;
    platform::Ref<platform::Text> textDesMission;
    platform::Ref<platform::Text> textBonus;
    platform::Ref<platform::Text> textProgress;
    platform::Ref<platform::RectTransform> posCoin;
    std::vector<std::string> SpriteBonus;  // reward icons by reward kind

    // ---- run-time -----------------------------------------------------------------------------
    // The mission's record in DataController::ListMissionSystem (that list is not resized while
    // the menu is open).
    MissionMain* _Mission = nullptr;
    std::vector<DataMission> _ListDataMission;  // the mission's table rows, in star order
    platform::Ref<SystemMissionController> _systemMission;

    void OnclickReceive();
    void SetTextDesMission();
    void SetBtnAndBonus();
    void AddBonus();

    // True while the next star is reached and not yet claimed.
    bool Claimable() const;

    void Start() override;
};

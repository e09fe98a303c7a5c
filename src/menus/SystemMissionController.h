#pragma once
// The mission panel of the quest tab ("UIMain/systemMission"): one row per mission of the mission
// table, the missions with a claimable star first. The rows are built once, when the panel opens;
// a claim changes its row in place and the order is rebuilt only at the next opening.
//
// The panel slides in from the left and out again when closed. Rows are stacked from the top of
// `content` in the order of its children, and the content is as high as its rows (it scrolls).
#include "core/DataMission.h"
#include "core/MissionMain.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <string>
#include <vector>

namespace platform {
class GameObject;
class RectTransform;
class Transform;
}  // namespace platform

class MainController;
class MissionController;

class SystemMissionController : public platform::Component {
public:
    static constexpr float kSlideIn = 0.5f;
    static constexpr float kSlideOut = 0.25f;
    static constexpr float kOutX = -1500.f;
    static constexpr float kRowHeight = 200.f;  // canvas units, row and gap

    // ---- configured ---------------------------------------------------------------------------
    platform::Ref<platform::RectTransform> content;  // parent of the rows
    std::string bgMission;                           // row template, carries a MissionController
    platform::Ref<platform::RectTransform> board;    // the sliding panel

    // ---- run-time -----------------------------------------------------------------------------
    const DataMission* _MissionCheck = nullptr;
    std::vector<platform::Ref<MissionController>> listMission;
    std::vector<int> listIdMissison;
    std::vector<DataMission> _ListData;
    platform::Ref<platform::GameObject> pointParent;  // the menu layer holding the panel
    platform::Ref<MainController> main;

    void InitParam(platform::Transform* pointMid, MainController* menu);
    void OnclickClose();
    void SetPointRedAgain();
    void MakeCoinFly(const platform::RectTransform& posTransform, int type);

    void InstanceMission();
    void InstanceMissionTrust();
    static const DataMission* GetMissionCheck(const std::vector<DataMission>& list, int id, int star);
    void LoadMission(MissionMain& mis, const DataMission& data, bool isComplete);

    void Awake() override;

private:
    void LayoutRows();
};

#pragma once
// The mission counter: one instance for the whole run of the app, in every scene (menu, stages,
// tutorial). Whoever counts for a mission sends "MissionSystem" with the mission id and the amount
// to add; the stored progress of that mission grows by it. Ids without a mission record change
// nothing. Claiming a star never lowers the progress (see MissionController).
#include "core/EventParam.h"
#include "platform/scene/Persistent.h"

class AllMissionManager : public platform::Persistent<AllMissionManager> {
public:
    void SystemMission(const EventParam& param);

    void OnEnable() override;
    void OnDisable() override;
};

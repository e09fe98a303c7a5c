/*
 * Turns the mission table into a column of rows and slides the panel in and out. Awake starts the
 * slide and runs InstanceMission, which copies the table, creates or extends rows, then stacks
 * them in LayoutRows. Layout must come last, because complete missions are moved to the front
 * while rows are being built. listMission and listIdMissison are parallel: the same index gives a
 * row and its mission id.
 */
#include "menus/SystemMissionController.h"

#include "core/CSVReader.h"
#include "core/DataController.h"
#include "menus/MainController.h"
#include "menus/MenuWidgets.h"
#include "menus/MissionController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"
#include "platform/util/Log.h"

#include <algorithm>

void SystemMissionController::Awake() {
    if (board) platform::UiTween::AnchorX(board.get(), 0.f, kSlideIn).Ease(platform::Ease::OutBack);
    InstanceMission();
}

void SystemMissionController::InitParam(platform::Transform* pointMid, MainController* menu) {
    pointParent = pointMid ? &pointMid->gameObject() : nullptr;
    main = menu;
}

void SystemMissionController::InstanceMission() {
    _ListData = CSVReader::dataMission;
    InstanceMissionTrust();
    LayoutRows();
}

// The result points into `list` and is valid until that list changes; null means no record has
// this id and star.
const DataMission* SystemMissionController::GetMissionCheck(const std::vector<DataMission>& list, int id, int star) {
    auto it = std::find_if(list.begin(), list.end(), [&](const DataMission& d) { return d.id == id && d.star == star; });
    return it == list.end() ? nullptr : &*it;
}

void SystemMissionController::InstanceMissionTrust() {
    for (const DataMission& r : _ListData) {
        // An id comes up once per star. With ids 0, 0, 1 the first record builds a row, the second
        // is appended to that row's data, and the third builds another row.
        auto known = std::find(listIdMissison.begin(), listIdMissison.end(), r.id);
        if (known != listIdMissison.end()) {
            auto& row = listMission[static_cast<size_t>(known - listIdMissison.begin())];
            if (row) row->_ListDataMission.push_back(r);
            continue;
        }
        // The records sit at their ids (the start-up completes the list); a table id past the
        // records has nothing to show.
        if (r.id < 0 || r.id >= static_cast<int>(DataController::ListMissionSystem.size())) {
            if (!DataController::ListMissionSystem.empty())
                platform::Log::Error("mission table: id {} has no mission record; its row is left out", r.id);
            // The empty entry keeps both lists in step. Later records of this id are then found as
            // known and skipped, so the error is logged once per id.
            listIdMissison.push_back(r.id);
            listMission.emplace_back();
            continue;
        }
        MissionMain& m = DataController::ListMissionSystem[static_cast<size_t>(r.id)];
        const int stars = static_cast<int>(
            std::count_if(_ListData.begin(), _ListData.end(), [&](const DataMission& d) { return d.id == r.id; }));
        // With three records for an id, starMission 0 to 2 selects the record whose maxprogress is
        // tested; at 3 no star is left and the row counts as not complete.
        if (m.starMission < stars) {
            _MissionCheck = GetMissionCheck(_ListData, r.id, m.starMission);
            if (_MissionCheck && m.progress >= _MissionCheck->maxprogress) {
                LoadMission(m, r, true);
                continue;
            }
        }
        LoadMission(m, r, false);
    }
}

void SystemMissionController::LoadMission(MissionMain& mis, const DataMission& data, bool isComplete) {
    platform::GameObject* row = content ? platform::Resources::Instantiate(bgMission, &content->transform()) : nullptr;
    auto* mission = row ? row->GetComponent<MissionController>() : nullptr;
    if (!mission) {
        platform::Log::Error("mission panel: the row template {} did not build", bgMission);
        listMission.emplace_back();
        listIdMissison.push_back(data.id);
        return;
    }
    // Each complete row goes in front of the earlier ones: if missions 1 and 4 are complete, 4
    // ends up above 1.
    if (isComplete) row->transform().SetAsFirstSibling();
    row->transform().SetLocalScale({1.f, 1.f, 1.f});
    // The row points at the shared record, not a copy, so the records must not move in memory
    // while the row exists.
    mission->_Mission = &mis;
    mission->_ListDataMission.push_back(data);
    mission->_systemMission = this;
    listMission.emplace_back(mission);
    listIdMissison.push_back(data.id);
}

void SystemMissionController::LayoutRows() {
    if (!content) return;
    int index = 0;
    for (platform::Transform* child : content->transform().children()) {
        auto* rect = child->gameObject().GetComponent<platform::RectTransform>();
        if (!rect) continue;
        rect->anchorMin = rect->anchorMax = {0.5f, 1.f};
        rect->pivot = {0.5f, 1.f};
        // Rows hang from the top edge at 0, -200, -400; three rows make the content 600 high.
        // Children without a RectTransform take no slot.
        rect->anchoredPosition = {0.f, -kRowHeight * static_cast<float>(index)};
        ++index;
    }
    content->sizeDelta.y = kRowHeight * static_cast<float>(index);
}

void SystemMissionController::SetPointRedAgain() {
    if (main) main->SetPointRed();
}

void SystemMissionController::MakeCoinFly(const platform::RectTransform& posTransform, int type) {
    if (main) main->MakeCoinFly(posTransform, type);
}

void SystemMissionController::OnclickClose() {
    menu_ui::ButtonSound();
    if (main) main->ResetIndex();
    if (!board) {
        platform::Destroy(&gameObject());
        return;
    }
    platform::UiTween::AnchorX(board.get(), kOutX, kSlideOut).Ease(platform::Ease::Linear).OnComplete([this] {
        platform::Destroy(&gameObject());
    });
}

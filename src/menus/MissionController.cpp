/*
 * Fills one mission row from its record and its table rows, and pays out a star when the button is
 * pressed. starMission is both the number of stars claimed and the index of the next row in
 * _ListDataMission, so all are claimed once it reaches the row count. Start draws the row, so
 * _Mission and the list have to be set before it. After a claim the same two setters draw the next
 * star.
 */
#include "menus/MissionController.h"

#include "core/GameManager.h"
#include "core/MissionMain.h"
#include "menus/MainController.h"
#include "menus/MenuWidgets.h"
#include "menus/SystemMissionController.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace {

constexpr const char* kDescription = "Mission/Des_MainMission_";

bool AllClaimed(const MissionMain& m, const std::vector<DataMission>& rows) {
    return m.starMission >= static_cast<int>(rows.size());
}

}  // namespace

void MissionController::Start() {
    SetTextDesMission();
    SetBtnAndBonus();
}

bool MissionController::Claimable() const {
    if (!_Mission || _ListDataMission.empty() || AllClaimed(*_Mission, _ListDataMission)) return false;
    return _Mission->progress >= _ListDataMission[static_cast<size_t>(_Mission->starMission)].maxprogress;
}

void MissionController::SetTextDesMission() {
    if (!_Mission || _ListDataMission.empty() || !textDesMission) return;
    // With three rows and starMission at 3, the index falls back to 2, so the last star's text
    // stays.
    const int star = AllClaimed(*_Mission, _ListDataMission) ? static_cast<int>(_ListDataMission.size()) - 1
                                                             : std::max(0, _Mission->starMission);
    const DataMission& t = _ListDataMission[static_cast<size_t>(star)];
    textDesMission->SetTerm(kDescription + std::to_string(_Mission->idMission),
                            {fmt::format("{}", t.maxprogress)});
}

void MissionController::SetBtnAndBonus() {
    if (!_Mission || _ListDataMission.empty()) return;
    if (AllClaimed(*_Mission, _ListDataMission)) {
        if (btnReceive) btnReceive->SetActive(false);
        if (clipProgress) clipProgress->fillAmount = 1.f;
        if (textProgress) textProgress->gameObject().SetActive(false);
        if (textBonus) textBonus->gameObject().SetActive(false);
        if (ImageBonus) ImageBonus->gameObject().SetActive(false);  // no reward left to show
        return;
    }
    const DataMission& t = _ListDataMission[static_cast<size_t>(std::max(0, _Mission->starMission))];
    const bool reached = _Mission->progress >= t.maxprogress;
    if (btnReceive) btnReceive->SetActive(reached);
    // A target of zero or less counts as a full bar, which keeps zero out of the division; 30 of
    // 40 fills 0.75.
    if (clipProgress)
        clipProgress->fillAmount =
            reached || t.maxprogress <= 0 ? 1.f : static_cast<float>(_Mission->progress) / static_cast<float>(t.maxprogress);
    if (textProgress) textProgress->SetText(fmt::format("{}/{}", _Mission->progress, t.maxprogress));
    if (textBonus) textBonus->SetText(fmt::format("+{}", t.bonus));
    // A reward kind without an entry in SpriteBonus leaves the icon as it is.
    if (ImageBonus && t.idbonus >= 0 && t.idbonus < static_cast<int>(SpriteBonus.size())) {
        ImageBonus->sprite = SpriteBonus[static_cast<size_t>(t.idbonus)];
        ImageBonus->SetNativeSize();
    }
}

// Pays the row starMission points at and does not advance the star, so it must run before the star
// moves on. A kind other than coin or gem adds nothing.
void MissionController::AddBonus() {
    if (!_Mission || AllClaimed(*_Mission, _ListDataMission)) return;
    const DataMission& t = _ListDataMission[static_cast<size_t>(std::max(0, _Mission->starMission))];
    if (t.idbonus == MainController::kRewardCoin) GameManager::totalCoin += t.bonus;
    else if (t.idbonus == MainController::kRewardGem) GameManager::totalGem += t.bonus;
}

void MissionController::OnclickReceive() {
    menu_ui::ButtonSound();
    // The button shows only while the star is reached; a press that arrives otherwise pays nothing.
    if (!Claimable()) return;
    const DataMission t = _ListDataMission[static_cast<size_t>(_Mission->starMission)];
    AddBonus();
    if (_systemMission && posCoin) _systemMission->MakeCoinFly(*posCoin, t.idbonus);
    // Advanced only after the reward is paid and the icons are sent; from here on the setters work
    // on the next star.
    _Mission->starMission += 1;
    SetTextDesMission();
    SetBtnAndBonus();
    if (_systemMission) _systemMission->SetPointRedAgain();
}

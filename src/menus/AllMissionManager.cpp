#include "menus/AllMissionManager.h"

#include "core/DataController.h"
#include "core/EventManager.h"
#include "core/EventNames.h"

#include <charconv>
#include <optional>
#include <string>

namespace {

// The whole number a value stands for, read through its decimal text (so a sender's float or text
// with a number works alike); none for anything else.
std::optional<int> WholeNumber(const EventValue& value) {
    const std::string text = value.ToString();
    int number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return number;
}

}  // namespace

void AllMissionManager::OnEnable() {
    EventManager::RegisterListener(Events::MissionSystem, this, &AllMissionManager::SystemMission);
}

void AllMissionManager::OnDisable() {
    EventManager::RemoveListener(Events::MissionSystem, this, &AllMissionManager::SystemMission);
}

void AllMissionManager::SystemMission(const EventParam& param) {
    std::optional<int> id = WholeNumber(param.data);
    std::optional<int> amount = WholeNumber(param.data2);
    if (!id || !amount) return;
    if (MissionMain* mission = DataController::GetMissionMainByID(*id)) mission->progress += *amount;
}

// The stored JSON lists: any text decodes as each of the three lists or is refused with a reason,
// whatever is decoded writes and reads back the same, and loading it through the save controller
// either takes the list or leaves the field as it was.
#include "core/DataController.h"
#include "core/GameManager.h"
#include "core/JsonHelper.h"
#include "core/SaveGameController.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/util/Log.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

template <class T> void CheckRoundTrip(const std::string& text) {
    std::string error;
    auto list = JsonHelper::FromJson<T>(text, &error);
    if (!list) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
        return;
    }
    for (bool pretty : {true, false})
        if (JsonHelper::FromJson<T>(JsonHelper::ToJson(*list, pretty)) != list) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    platform::Log::SetQuiet(true);
    platform::PlayerPrefs::UseMemory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    platform::Log::ResetOnce();

    CheckRoundTrip<int>(text);
    CheckRoundTrip<MissionMain>(text);
    CheckRoundTrip<HeroInfo>(text);

    GameManager::ResetToDefaults();
    DataController::Clear();
    GameManager::listHeroBattle = {1, 2};
    platform::PlayerPrefs::DeleteAll();
    for (const char* key : {"ListMissionSystem", "ListHeroInfo", "listHeroBattle"})
        platform::PlayerPrefs::SetString(key, text);
    SaveGameController::LoadGame();
    auto battle = JsonHelper::FromJson<int>(text);
    if (GameManager::listHeroBattle != battle.value_or(std::vector<int>{1, 2})) __builtin_trap();
    return 0;
}

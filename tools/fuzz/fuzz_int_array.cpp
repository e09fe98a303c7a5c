// The stored int arrays: any text under "unlockHero" & co. decodes to an array or to nothing (with a
// log line), a decoded array encodes back to the very same text (the Base64 is strict, so there is
// one text per array), and loading such a store keeps every field at its fixed length.
#include "core/GameManager.h"
#include "core/IntArrayPrefs.h"
#include "core/SaveGameController.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/util/Log.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    platform::Log::SetQuiet(true);
    platform::PlayerPrefs::UseMemory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    platform::Log::ResetOnce();

    auto decoded = IntArrayPrefs::Decode("fuzz", text);
    if (decoded && IntArrayPrefs::Encode(*decoded) != text) __builtin_trap();

    GameManager::ResetToDefaults();
    platform::PlayerPrefs::DeleteAll();
    for (const auto& stored : GameManager::StoredIntArrays())
        platform::PlayerPrefs::SetString(std::string(stored.key), text);
    SaveGameController::LoadGame();
    // Taken over only when long enough, so a decoded array sets the leading entries of each field.
    if (decoded && decoded->size() >= GameManager::unlockHero.size() && GameManager::unlockHero[0] != (*decoded)[0])
        __builtin_trap();
    return 0;
}

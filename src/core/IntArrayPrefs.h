#pragma once
// Whole-number arrays in the progress store ("unlockHero", "levelItemSupport", "idBuffGamePlay",
// "BonusDailyRewards"). The stored text is the Base64 of one tag byte (1: 32-bit integers) followed
// by every element as four bytes, least significant first: 1 + 4·N bytes for N elements, N not
// stored. The layout is fixed for good, because a store written by one version of the game must be
// readable by every later one; the bytes are built by shifts, so the device's own byte order plays
// no part.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class IntArrayPrefs {
public:
    static constexpr unsigned char kInt32Tag = 1;

    // Puts the encoded array under key (in memory; PlayerPrefs::Save commits it). True when the
    // store took it, which it always does: writes only fail later, at Save.
    static bool Store(const std::string& key, std::span<const int> values);
    // The array under key: empty when the key is missing or its value is malformed (the fault is
    // logged with the key, see Decode), or when the key holds a number instead of text.
    static std::vector<int> Read(const std::string& key);

    // The stored text of an array.
    static std::string Encode(std::span<const int> values);
    // The array in a stored text, or nullopt when it is not one, with the fault logged under `key`:
    // "Corrupt preference file for <key>" when its byte count is not 1 + 4·N (the same words and
    // the reason when it is not Base64 at all), "<key> is not a Int32 array" when the tag byte is
    // not 1. A lone tag byte is a valid,
    // empty array and logs nothing.
    static std::optional<std::vector<int>> Decode(std::string_view key, std::string_view text);
};

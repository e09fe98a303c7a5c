/*
 * Turns whole-number arrays into text for the preference store and back. Store passes the result
 * of Encode to PlayerPrefs, and Read fetches that text and hands it to Decode, which checks the
 * byte count, then the tag, before it builds any element. Nothing is kept between calls, and a
 * failed check gives no partial array.
 */
#include "core/IntArrayPrefs.h"

#include "platform/storage/Base64.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/util/Log.h"

#include <cstdint>

using platform::Log;
using platform::PlayerPrefs;

namespace {

constexpr size_t kElementBytes = 4;

}  // namespace

std::string IntArrayPrefs::Encode(std::span<const int> values) {
    std::vector<uint8_t> bytes;
    bytes.reserve(1 + kElementBytes * values.size());
    bytes.push_back(kInt32Tag);
    for (int value : values) {
        // Two's complement by definition of the conversion (C++20), whatever the device.
        auto bits = static_cast<uint32_t>(value);
        // The lowest byte goes first: 258 is 0x00000102 and becomes the bytes 2, 1, 0, 0.
        for (size_t shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(bits >> shift));
    }
    return platform::Base64::Encode(bytes);
}

std::optional<std::vector<int>> IntArrayPrefs::Decode(std::string_view key, std::string_view text) {
    auto bytes = platform::Base64::Decode(text);
    if (!bytes) {
        Log::Error("Corrupt preference file for {}: the stored text is not Base64", key);
        return std::nullopt;
    }
    // The empty text (no bytes, not even the tag) is malformed too: its count is not 1 + 4·N.
    if (bytes->empty() || (bytes->size() - 1) % kElementBytes != 0) {
        Log::Error("Corrupt preference file for {}", key);
        return std::nullopt;
    }
    // Reading byte 0 relies on the check above having refused an empty buffer.
    if ((*bytes)[0] != kInt32Tag) {
        Log::Error("{} is not a {} array", key, "Int32");
        return std::nullopt;
    }
    std::vector<int> values;
    values.reserve((bytes->size() - 1) / kElementBytes);
    for (size_t at = 1; at < bytes->size(); at += kElementBytes) {
        uint32_t bits = 0;
        // Each byte is widened to unsigned before the shift, so a high byte of 128 or more never
        // passes through a signed int. FE FF FF FF gives 0xFFFFFFFE, which converts to -2.
        for (size_t k = 0; k < kElementBytes; ++k) bits |= static_cast<uint32_t>((*bytes)[at + k]) << (8 * k);
        values.push_back(static_cast<int>(bits));
    }
    return values;
}

bool IntArrayPrefs::Store(const std::string& key, std::span<const int> values) {
    PlayerPrefs::SetString(key, Encode(values));
    return true;
}

std::vector<int> IntArrayPrefs::Read(const std::string& key) {
    if (!PlayerPrefs::HasKey(key)) return {};
    // GetString answers its default for a number; two different defaults tell the cases apart.
    std::string text = PlayerPrefs::GetString(key, "");
    if (text.empty() && PlayerPrefs::GetString(key, "?") == "?") {
        Log::Error("Corrupt preference file for {}: it holds a number, not the text of an encoded array", key);
        return {};
    }
    // Callers get the same empty array for malformed text as for a stored array without elements;
    // only the log tells them apart.
    return Decode(key, text).value_or(std::vector<int>{});
}

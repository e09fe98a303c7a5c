#pragma once
// Base64 with the standard alphabet (A-Z a-z 0-9 + /) and "=" padding, no line breaks.
// Decoding is strict: text that a careful encoder could not have written is refused rather than
// turned into bytes, because stored progress must never be "repaired" into different numbers.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Base64 {
public:
    static std::string Encode(std::span<const uint8_t> bytes);
    // The bytes, or nullopt when the text has a character outside the alphabet (whitespace
    // included), a length that is not a multiple of four, misplaced padding or non-zero bits under
    // the padding. The empty text decodes to no bytes.
    static std::optional<std::vector<uint8_t>> Decode(std::string_view text);
};

}  // namespace platform

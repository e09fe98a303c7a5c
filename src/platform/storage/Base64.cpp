/*
 * Turns bytes into text and back in groups: three bytes make one 24-bit number, which is cut into
 * four 6-bit indexes into the alphabet. The encoder handles whole groups first, then a remainder
 * of one or two bytes. The decoder reverses this through a lookup table built at compile time, and
 * gives up on the first group that breaks a rule, so no partial result is returned.
 */
#include "platform/storage/Base64.h"

#include <array>

namespace platform {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t kInvalid = -1;

// Inverts the alphabet. Bytes outside it, '=' included, keep kInvalid, which cannot clash with the
// real values 0 to 63.
constexpr std::array<int8_t, 256> MakeReverse() {
    std::array<int8_t, 256> table{};
    for (auto& v : table) v = kInvalid;
    for (int i = 0; i < 64; ++i) table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr auto kReverse = MakeReverse();

}  // namespace

std::string Base64::Encode(std::span<const uint8_t> bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Bytes 1, 2, 3 give n = 0x010203, whose 6-bit parts 0, 16, 8, 3 are written as "AQID".
        uint32_t n = (uint32_t(bytes[i]) << 16) | (uint32_t(bytes[i + 1]) << 8) | bytes[i + 2];
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    size_t rest = bytes.size() - i;
    if (rest == 1) {
        uint32_t n = uint32_t(bytes[i]) << 16;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        uint32_t n = (uint32_t(bytes[i]) << 16) | (uint32_t(bytes[i + 1]) << 8);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += '=';
    }
    return out;
}

std::optional<std::vector<uint8_t>> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    // The length check leaves at least four characters here. For "/w==" padding is 2, so its group
    // yields one byte, 0xFF.
    if (!text.empty() && text.back() == '=') padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;

    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        const size_t pad = last ? padding : 0;
        uint32_t n = 0;
        for (size_t k = 0; k < 4; ++k) {
            if (k >= 4 - pad) {  // the padded tail of the last group; checked to be '=' above
                n <<= 6;
                continue;
            }
            // The cast matters where char is signed: a byte above 0x7F would otherwise be a
            // negative index.
            int8_t v = kReverse[static_cast<uint8_t>(text[i + k])];
            if (v == kInvalid) return std::nullopt;  // also catches '=' anywhere but the very end
            n = (n << 6) | uint32_t(v);
        }
        // Bits below the last whole byte must be zero, or two different texts would mean the same bytes.
        if ((pad == 1 && (n & 0xFF) != 0) || (pad == 2 && (n & 0xFFFF) != 0)) return std::nullopt;
        out.push_back(uint8_t(n >> 16));
        if (pad < 2) out.push_back(uint8_t(n >> 8));
        if (pad < 1) out.push_back(uint8_t(n));
    }
    return out;
}

}  // namespace platform

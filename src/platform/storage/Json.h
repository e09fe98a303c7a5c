#pragma once
// JSON for the game's data and stored lists: nlohmann::json under the engine's name, and a parse
// that reports instead of throwing. Text from outside (stored progress, language files) goes
// through JsonParse only.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace platform {

using Json = nlohmann::json;

// Arrays and objects nested deeper than this are refused: nlohmann's parser, and the copies and
// destruction of the value, recurse once per level, so a hostile file could exhaust the stack.
inline constexpr int kJsonMaxDepth = 256;

// The parsed value, or nullopt with *error (when given) saying what is wrong and where: "line L,
// column C" for syntax errors, "byte B" for nesting that is too deep. Never throws.
std::optional<Json> JsonParse(std::string_view text, std::string* error = nullptr);

}  // namespace platform

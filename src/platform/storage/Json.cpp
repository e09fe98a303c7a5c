#include "platform/storage/Json.h"

#include <fmt/format.h>

namespace platform {
namespace {

// Finds the first byte at which arrays/objects nest deeper than kJsonMaxDepth, ignoring brackets
// inside strings. One linear pass, done before the real parser sees the text.
std::optional<size_t> TooDeepAt(std::string_view text) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kJsonMaxDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<Json> JsonParse(std::string_view text, std::string* error) {
    if (auto at = TooDeepAt(text)) {
        if (error) *error = fmt::format("nesting deeper than {} levels at byte {}", kJsonMaxDepth, *at);
        return std::nullopt;
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        if (error) {
            // what() reads "[json.exception.parse_error.101] parse error at line 1, column 5: ...";
            // the bracketed id means nothing to whoever fixes the file.
            std::string message = e.what();
            if (auto close = message.find("] "); message.starts_with("[json.exception") && close != std::string::npos)
                message.erase(0, close + 2);
            *error = message;
        }
    } catch (const std::exception& e) {  // other json errors, or memory running out
        if (error) *error = e.what();
    }
    return std::nullopt;
}

}  // namespace platform

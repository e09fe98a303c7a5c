/*
 * Converts lists of integers and of two record types to JSON text and back. A table of member
 * names and field pointers per record type drives both directions, so writing and reading cannot
 * disagree on a name. ToJson wraps the converted elements in an object. FromJson checks the text
 * from the outside in, from parse to wrapper to array to element, and gives up at the first fault
 * with a message for the caller.
 */
#include "core/JsonHelper.h"

#include "platform/storage/Json.h"

#include <fmt/format.h>

#include <array>
#include <climits>
#include <cstdint>
#include <utility>

namespace {

// Written with ordered_json so the members come out in the order listed here, which is the order of
// the stored format; reading looks members up by name and does not care.
using OrderedJson = nlohmann::ordered_json;
using platform::Json;

constexpr int kIndent = 4;
constexpr const char* kItems = "Items";

// A stored name paired with a pointer to the int field it fills, which lets one loop serve every
// record type.
template <class Record> using Member = std::pair<const char*, int Record::*>;

// Each record's stored members, in the stored order.
template <class T> struct Members;
// The quoted names are part of the stored format. Renaming one, or adding an entry, makes FromJson
// refuse lists that were saved without that name, because every listed member is required.
template <> struct Members<MissionMain> {
    static constexpr std::array<Member<MissionMain>, 4> list{{
        {"idMission", &MissionMain::idMission},
        {"starMission", &MissionMain::starMission},
        {"progress", &MissionMain::progress},
        {"receive", &MissionMain::receive},
    }};
};
template <> struct Members<HeroInfo> {
    static constexpr std::array<Member<HeroInfo>, 6> list{{
        {"id", &HeroInfo::id},
        {"level", &HeroInfo::level},
        {"lvlSkill", &HeroInfo::lvlSkill},
        {"quality", &HeroInfo::quality},
        {"exp", &HeroInfo::exp},
        {"bestKill", &HeroInfo::bestKill},
    }};
};

template <class T> OrderedJson ElementToJson(const T& record) {
    OrderedJson object = OrderedJson::object();
    for (const auto& [name, field] : Members<T>::list) object[name] = record.*field;
    return object;
}
// A plain int has no Members table, so it needs its own version here and in ElementFromJson.
template <> OrderedJson ElementToJson<int>(const int& value) { return value; }

// A JSON integer that fits in 32 bits; 2.0, "2", true and 2^31 are all refused.
std::optional<int> ToInt32(const Json& value) {
    // The unsigned case must come first, because is_number_integer is also true for unsigned
    // values. Read as int64_t, 2^64 - 1 would turn into -1 and pass the range check below.
    if (value.is_number_unsigned()) {
        auto v = value.get<uint64_t>();
        if (v <= static_cast<uint64_t>(INT_MAX)) return static_cast<int>(v);
        return std::nullopt;
    }
    if (value.is_number_integer()) {
        auto v = value.get<int64_t>();
        if (v >= INT_MIN && v <= INT_MAX) return static_cast<int>(v);
    }
    return std::nullopt;
}

// Fills `why` only when it returns nullopt. The text is a fragment without the element's position,
// which FromJson puts in front of it.
template <class T> std::optional<T> ElementFromJson(const Json& element, std::string& why) {
    if (!element.is_object()) {
        why = fmt::format("is a {}, not an object", element.type_name());
        return std::nullopt;
    }
    T record{};
    for (const auto& [name, field] : Members<T>::list) {
        auto member = element.find(name);
        if (member == element.end()) {
            why = fmt::format("no member \"{}\"", name);
            return std::nullopt;
        }
        auto value = ToInt32(*member);
        if (!value) {
            why = fmt::format("\"{}\" is not a whole number within 32 bits", name);
            return std::nullopt;
        }
        record.*field = *value;
    }
    return record;
}
template <> std::optional<int> ElementFromJson<int>(const Json& element, std::string& why) {
    auto value = ToInt32(element);
    if (!value) why = "is not a whole number within 32 bits";
    return value;
}

}  // namespace

template <class T> std::string JsonHelper::ToJson(const std::vector<T>& array, bool prettyPrint) {
    // Starting from an explicit array makes an empty list come out as [] and not as null, which
    // FromJson would refuse.
    OrderedJson items = OrderedJson::array();
    for (const T& element : array) items.push_back(ElementToJson(element));
    OrderedJson wrapper = OrderedJson::object();
    wrapper[kItems] = std::move(items);
    // An indent of -1 makes dump write everything on one line.
    return wrapper.dump(prettyPrint ? kIndent : -1);
}

template <class T> std::optional<std::vector<T>> JsonHelper::FromJson(std::string_view json, std::string* error) {
    auto fail = [error](std::string why) -> std::optional<std::vector<T>> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    std::string parseError;
    auto parsed = platform::JsonParse(json, &parseError);
    if (!parsed) return fail(std::move(parseError));
    if (!parsed->is_object())
        return fail(fmt::format("the text is a JSON {}, not an object with \"{}\"", parsed->type_name(), kItems));
    auto items = parsed->find(kItems);
    if (items == parsed->end()) return fail(fmt::format("no member \"{}\"", kItems));
    if (!items->is_array()) return fail(fmt::format("\"{}\" is a {}, not an array", kItems, items->type_name()));

    // Elements gather in a local list, so one bad element discards those already read. The index
    // in the message counts from 0: a fault in the third element is reported as element 2.
    std::vector<T> list;
    list.reserve(items->size());
    for (size_t i = 0; i < items->size(); ++i) {
        std::string why;
        auto element = ElementFromJson<T>((*items)[i], why);
        if (!element) return fail(fmt::format("element {} of \"{}\": {}", i, kItems, why));
        list.push_back(*element);
    }
    return list;
}

// The template bodies are visible only in this source file, so other files can link only against
// the types instantiated here. A new record type needs a Members table and a line in both groups.
template std::string JsonHelper::ToJson<int>(const std::vector<int>&, bool);
template std::string JsonHelper::ToJson<MissionMain>(const std::vector<MissionMain>&, bool);
template std::string JsonHelper::ToJson<HeroInfo>(const std::vector<HeroInfo>&, bool);
template std::optional<std::vector<int>> JsonHelper::FromJson<int>(std::string_view, std::string*);
template std::optional<std::vector<MissionMain>> JsonHelper::FromJson<MissionMain>(std::string_view, std::string*);
template std::optional<std::vector<HeroInfo>> JsonHelper::FromJson<HeroInfo>(std::string_view, std::string*);

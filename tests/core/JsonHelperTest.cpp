/*
 * Pins the JSON form in which lists of heroes, missions and plain ints are written and read.
 * ToJson wraps a list in an object under the member "Items", laid out over several lines or on
 * one. FromJson takes such text back and returns no value if a needed part does not fit, with the
 * reason in an optional error string. The tests go from exact text, through round trips and freely
 * laid out input, to refusals.
 */
#include "core/JsonHelper.h"

#include <gtest/gtest.h>

#include <climits>

// The exact text matters only in that it is valid JSON with the members in the stored order, one
// per line; these pin it so a change of layout is a decision, not an accident.
TEST(JsonHelper, WritesTheWrapperPrettyPrintedWithMembersInStoredOrder) {
    // Create takes its arguments in the stored order: id, level, lvlSkill, quality, exp, bestKill.
    EXPECT_EQ(JsonHelper::ToJson(std::vector<HeroInfo>{HeroInfo::Create(3, 20, 5, 3, 4100, 455)}, true),
              "{\n"
              "    \"Items\": [\n"
              "        {\n"
              "            \"id\": 3,\n"
              "            \"level\": 20,\n"
              "            \"lvlSkill\": 5,\n"
              "            \"quality\": 3,\n"
              "            \"exp\": 4100,\n"
              "            \"bestKill\": 455\n"
              "        }\n"
              "    ]\n"
              "}");
    EXPECT_EQ(JsonHelper::ToJson(std::vector<MissionMain>{MissionMain::Create(0, 2, 37, 0)}, false),
              R"({"Items":[{"idMission":0,"starMission":2,"progress":37,"receive":0}]})");
    // An empty list keeps its brackets together even in the pretty layout.
    EXPECT_EQ(JsonHelper::ToJson(std::vector<int>{}, true), "{\n    \"Items\": []\n}");
    EXPECT_EQ(JsonHelper::ToJson(std::vector<int>{1, 2}, false), R"({"Items":[1,2]})");
}

TEST(JsonHelper, ListsReadBackAsTheyWereWritten) {
    // The helper checks that numbers fit 32 bits, not that they make sense: id -1 and level
    // INT_MIN must survive. Misplaced or out-of-range hero ids are a matter for
    // LoadDataStartGame::CompleteStoredLists.
    const std::vector<HeroInfo> heroes{HeroInfo::Create(0, 1, 1, 0, 0, 0), HeroInfo::Create(9, 50, 5, 3, INT_MAX, 9999),
                                       HeroInfo::Create(-1, INT_MIN, 0, 0, -5, 0)};
    const std::vector<MissionMain> missions{MissionMain::Create(0, 0, 0, 0), MissionMain::Create(19, 3, 100000, 1)};
    const std::vector<int> battle{1, 2, 8};
    for (bool pretty : {true, false}) {
        // FromJson returns an optional, so a refused text compares unequal to the list and fails
        // here too.
        EXPECT_EQ(JsonHelper::FromJson<HeroInfo>(JsonHelper::ToJson(heroes, pretty)), heroes);
        EXPECT_EQ(JsonHelper::FromJson<MissionMain>(JsonHelper::ToJson(missions, pretty)), missions);
        EXPECT_EQ(JsonHelper::FromJson<int>(JsonHelper::ToJson(battle, pretty)), battle);
        EXPECT_EQ(JsonHelper::FromJson<int>(JsonHelper::ToJson(std::vector<int>{}, pretty)), std::vector<int>{});
    }
}

// Layout, member order and members a later version might add do not matter.
TEST(JsonHelper, ReadsAnyLayoutAndMemberOrderAndIgnoresUnknownMembers) {
    auto heroes = JsonHelper::FromJson<HeroInfo>("\t{ \"Items\" :[ {\"bestKill\":21,\"exp\":15,\"quality\":0,"
                                                 "\"lvlSkill\":1,\"level\":4,\"id\":1,\"skin\":\"x\"}\r\n]}");
    EXPECT_EQ(heroes, std::vector<HeroInfo>{HeroInfo::Create(1, 4, 1, 0, 15, 21)});
    // -0 is accepted as the whole number 0, unlike 2.0, which is refused in the next test.
    EXPECT_EQ(JsonHelper::FromJson<int>(R"({"Version": 2, "Items": [-0, 7]})"), (std::vector<int>{0, 7}));
}

TEST(JsonHelper, RefusesAnythingButAWrapperOfCompleteWholeNumberRecords) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Positions count from 1: the cut-off text has 11 characters, so its error stands at column
    // 12, one past the end. One bad or missing member refuses the whole list, even if the value is
    // just one past the int range, as 2147483648 and -2147483649 are.
    const Case heroCases[] = {
        {"", "line 1, column 1"},
        {"{\"Items\": [", "line 1, column 12"},
        {"[1, 2]", "not an object"},
        {"{}", "no member \"Items\""},
        {R"({"items": []})", "no member \"Items\""},
        {R"({"Items": 3})", "\"Items\" is a number, not an array"},
        {R"({"Items": {"id": 1}})", "\"Items\" is a object, not an array"},
        {R"({"Items": [1]})", "element 0 of \"Items\": is a number, not an object"},
        {R"({"Items": [{"id":0,"level":1,"lvlSkill":1,"quality":0,"bestKill":0}]})", "no member \"exp\""},
        {R"({"Items": [{"id":0,"level":1.5,"lvlSkill":1,"quality":0,"exp":0,"bestKill":0}]})",
         "\"level\" is not a whole number"},
        {R"({"Items": [{"id":0,"level":2.0,"lvlSkill":1,"quality":0,"exp":0,"bestKill":0}]})",
         "\"level\" is not a whole number"},
        {R"({"Items": [{"id":0,"level":"3","lvlSkill":1,"quality":0,"exp":0,"bestKill":0}]})",
         "\"level\" is not a whole number"},
        {R"({"Items": [{"id":0,"level":1,"lvlSkill":1,"quality":0,"exp":2147483648,"bestKill":0}]})",
         "\"exp\" is not a whole number within 32 bits"},
        {R"({"Items": [{"id":0,"level":1,"lvlSkill":1,"quality":0,"exp":-2147483649,"bestKill":0}]})",
         "\"exp\" is not a whole number within 32 bits"},
        {R"({"Items": [{"id":0,"level":1,"lvlSkill":1,"quality":0,"exp":0,"bestKill":null}]})",
         "\"bestKill\" is not a whole number"},
    };
    for (const Case& c : heroCases) {
        SCOPED_TRACE(c.json);
        std::string error;
        EXPECT_EQ(JsonHelper::FromJson<HeroInfo>(c.json, &error), std::nullopt);
        // Only a part of the message is compared, so the wording around it may change.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    // 18446744073709551615 is 2^64 - 1 and must be refused, not wrapped to -1. The index in the
    // message counts from 0, so the true in the first case is element 1.
    const Case intCases[] = {
        {R"({"Items": [1, true]})", "element 1 of \"Items\": is not a whole number"},
        {R"({"Items": [18446744073709551615]})", "element 0 of \"Items\": is not a whole number within 32 bits"},
        {R"({"Items": [[1]]})", "element 0 of \"Items\": is not a whole number"},
    };
    for (const Case& c : intCases) {
        SCOPED_TRACE(c.json);
        std::string error;
        EXPECT_EQ(JsonHelper::FromJson<int>(c.json, &error), std::nullopt);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

/*
 * Checks JsonParse from both sides: a good text gives a value that can be indexed, a bad one gives
 * nullopt and, if a string was passed, a message with the position. Depth is tested beyond and at
 * kJsonMaxDepth.
 */
#include "platform/storage/Json.h"

#include <gtest/gtest.h>

using platform::JsonParse;

TEST(JsonParse, ReadsAStoredListBack) {
    auto json = JsonParse(R"({
    "Items": [ { "id": 0, "level": 3 }, { "id": 4, "level": 1 } ]
})");
    ASSERT_TRUE(json);
    EXPECT_EQ((*json)["Items"][1]["id"], 4);
}

TEST(JsonParse, SaysWhereTheTextIsWrongInsteadOfThrowing) {
    const std::pair<const char*, const char*> cases[] = {
        {"{\n  \"a\": 1,\n  \"b\" 2\n}", "line 3, column"},
        {"{\"a\": 1", "line 1, column"},
        {"", "line 1, column 1"},
        {"[1, 2] trailing", "line 1, column"},
        {"\"\xff\"", "line 1, column"},  // invalid UTF-8
    };
    for (auto [text, where] : cases) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_EQ(JsonParse(text, &error), std::nullopt);
        EXPECT_NE(error.find(where), std::string::npos) << error;
        EXPECT_EQ(error.find("json.exception"), std::string::npos) << error;
    }
    EXPECT_EQ(JsonParse("{"), std::nullopt);  // no error text asked for
}

TEST(JsonParse, RefusesNestingDeepEnoughToExhaustTheStack) {
    // Brackets are balanced, 100000 open and 100000 closed, so depth alone is the reason for
    // refusal.
    std::string deep(100000, '[');
    std::string error;
    EXPECT_EQ(JsonParse(deep + std::string(100000, ']'), &error), std::nullopt);
    EXPECT_NE(error.find("byte 256"), std::string::npos) << error;

    // Brackets inside strings are text, and a depth just within the limit is fine.
    std::string within = std::string(platform::kJsonMaxDepth, '[') + "\"[[[[\\\"[[\"" +
                         std::string(platform::kJsonMaxDepth, ']');
    EXPECT_TRUE(JsonParse(within));
}

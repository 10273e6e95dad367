/*
 * Checks that ParseJson reports bad text through its error string, with line and column, and
 * accepts nesting up to its limit.
 */
#include "platform/scene/Json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

using platform::ParseJson;

namespace {

TEST(Json, EveryErrorIsReturnedWithItsLineAndColumnNeverThrown) {
    struct Case {
        std::string text;
        std::string mention;
    };
    // Far deeper than the limit of 256, so parsing must stop at bracket 257 and not recurse
    // through all 100000.
    const std::string deep(100000, '[');
    // A number's error points just past it: 1e999 fills columns 4 to 8, so column 9 is named.
    // Brackets inside a string do not count towards the depth.
    const std::vector<Case> cases = {
        {"{\"a\": 1,\n \"b\": }", "line 2, column 7"},
        {"{\"position\":\n  [1e999, 0]}", "number overflow parsing '1e999' at line 2, column 9"},
        {"[-1e400]", "number overflow"},
        {deep, "nested more than 256 levels deep at line 1, column 257"},
        {"{\"text\": \"[[[[\"}\n" + deep, "at line 2, column 257"},
        {"", "line 1, column 1"},
    };
    for (const Case& c : cases) {
        nlohmann::ordered_json out;
        std::string error;
        EXPECT_FALSE(ParseJson(c.text, out, error)) << c.mention;
        EXPECT_NE(error.find(c.mention), std::string::npos) << error;
        EXPECT_TRUE(out.is_null());
    }
}

TEST(Json, NestingUpToTheLimitAndBracketsInStringsAreFine) {
    const int depth = platform::kMaxJsonDepth;
    std::string text = std::string(depth, '[') + std::string(depth, ']');
    nlohmann::ordered_json out;
    std::string error;
    EXPECT_TRUE(ParseJson(text, out, error)) << error;
    EXPECT_TRUE(ParseJson("{\"a\": \"" + std::string(1000, '{') + "\\\"\", \"b\": [1.5e300]}", out, error))
        << error;
    // The escaped quote counts as one character after the 1000 braces.
    EXPECT_EQ(out["a"].get<std::string>().size(), 1001u);
}

} // namespace

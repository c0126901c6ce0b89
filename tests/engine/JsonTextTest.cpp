// The data files' JSON reader refuses what the recursive parser must never see (numbers beyond a
// double, nesting past the limit) with the place named, and reads everything else.

#include <gtest/gtest.h>

#include <string>

#include "platform/JsonText.h"

namespace {

TEST(JsonText, RefusesNumbersBeyondADoubleAndDeepNestingWithThePlaceNamed) {
    const std::string digits300(300, '9'), digits400(400, '9');
    struct Case {
        std::string text;
        std::string error;  // empty: read
    };
    const Case cases[] = {
        {R"({"a": [1.5e3, -2, 0.25, 1e308]})", ""},
        {"[" + digits300 + "]", ""},  // 1e300: large, but a double
        {"[1, 1e999]", "line 1, column 5: the number 1e999 is out of range"},
        {"[\n -1E+999]", "line 2, column 2: the number -1E+999 is out of range"},
        {"[" + digits400 + "]", "line 1, column 2: the number " + digits400 + " is out of range"},
        {std::string(65, '[') + std::string(65, ']'), "column 65: nested deeper than 64 levels"},
        {R"({"a": 1,})", "line 1, column 9: not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        nlohmann::json out;
        std::string error;
        const bool read = JsonText::Parse(c.text, out, &error);
        EXPECT_EQ(read, c.error.empty()) << error;
        if (!c.error.empty()) {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

}  // namespace

/*
 * Holds RoomJson to the game's general JSON reading by giving both the same text and comparing
 * what comes out. The first test compares the verdicts over a table of texts and checks the
 * position RoomJson reports; the second reads one accepted document with RoomJson and
 * nlohmann::json and compares the values name by name. It then pins down what RoomJson does on its
 * own terms: counting members, dumping a value and answering for an absent name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/JsonText.h"
#include "scenes/RoomJson.h"

namespace {

// The room reader must refuse exactly the texts the game's general JSON reader refuses (a room
// that one tool accepts and the game does not, or the other way round, is a trap), and say where.
TEST(RoomJson, RefusesWhatTheGeneralReaderRefusesNamingTheLine) {
    // Columns count from 1 and point at the character that cannot stand there: in {"a": [1, 2,]}
    // the bracket after the last comma is the 13th. An unclosed string and an overflowing number
    // are reported where they begin, and 65 nested arrays at the 65th bracket.
    const struct {
        std::string text;
        const char* where;  // the position the refusal must name; null: accepted
    } cases[] = {
        {R"({"a": [1, 2.5, -0, 1e3, true, false, null, "x"]})", nullptr},
        {R"({"a": "caf\u00e9 \ud83d\ude00 \"q\" \\ \/ \n"})", nullptr},
        {"{\"a\": \"день\"}", nullptr},  // UTF-8 as written
        {R"({"tiny": 1e-400})", nullptr},
        {"  {}  \n", nullptr},
        {"", "line 1, column 1"},
        {"{\"a\": 1,}", "line 1, column 9"},
        {"{\"a\": [1, 2,]}", "line 1, column 13"},
        {"{\n  \"a\": 01\n}", "line 2, column 9"},
        {"{\"a\": 1.}", "line 1, column 9"},
        {"{\"a\": -}", "line 1, column 7"},
        {"{\"a\": .5}", "line 1, column 7"},
        {"{\"a\": tru}", "line 1, column 7"},
        {"{\"a\": \"open", "line 1, column 7"},
        {"{\"a\": \"tab\there\"}", "line 1, column 11"},
        {"{\"a\": \"\\x\"}", "line 1, column 8"},
        {"{\"a\": \"\\ud83d alone\"}", "line 1, column 8"},
        {"{\"a\": \"\\u12\"}", "line 1, column 10"},
        {"{\"a\": \"\xff\"}", "line 1, column 8"},
        {"{\"a\": 1} {}", "line 1, column 10"},
        {"{\"a\" 1}", "line 1, column 6"},
        {"{a: 1}", "line 1, column 2"},
        {"{\"a\": 1e999}", "line 1, column 7"},
        {std::string(65, '[') + std::string(65, ']'), "line 1, column 65"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RoomJson tree;
        std::string error;
        const bool ok = tree.Parse(c.text, &error);
        nlohmann::json general;
        // The verdicts must agree for accepted texts too, so a new row tests both readers
        // whichever way it goes.
        EXPECT_EQ(ok, JsonText::Parse(c.text, general, nullptr)) << "the two readers disagree";
        if (!c.where) {
            EXPECT_TRUE(ok) << error;
            // A null position must not reach rfind below, which needs a real string.
            continue;
        }
        EXPECT_FALSE(ok);
        // rfind from position 0 matches at the very start of the message, leaving the reason after
        // it free to change.
        EXPECT_EQ(error.rfind(c.where, 0), 0u) << error;
    }
}

TEST(RoomJson, ValuesReadAsTheGeneralReaderReadsThem) {
    const std::string text = R"({"n": 3, "f": 2.5, "big": 12345678901234567890, "s": "a\"b\u00e9",
        "dup": 1, "dup": 2, "list": [{"k": true}, [], "x"], "none": null})";
    RoomJson tree;
    std::string error;
    ASSERT_TRUE(tree.Parse(text, &error)) << error;
    const nlohmann::json general = nlohmann::json::parse(text);
    const RoomJson::Value root = tree.Root();
    ASSERT_TRUE(root.is_object());
    EXPECT_EQ(root.size(), 8u);  // members as written, the repeated name twice
    for (const char* key : {"n", "f", "big", "s", "dup", "list", "none"}) {
        SCOPED_TRACE(key);
        const RoomJson::Value v = root[key];
        const nlohmann::json& g = general[key];
        EXPECT_EQ(v.is_number(), g.is_number());
        // Past 64 bits an integer is a plain number here; the loader only takes ids up to 1e9.
        if (std::string(key) != "big") {
            // The value of "big" is above the signed 64-bit maximum, 9223372036854775807, but fits
            // an unsigned one, so nlohmann still calls it an integer. Its value is compared below
            // all the same.
            EXPECT_EQ(v.is_number_integer(), g.is_number_integer());
        }
        if (g.is_number()) {
            EXPECT_DOUBLE_EQ(v.get<double>(), g.get<double>());
        }
        if (g.is_string()) {
            EXPECT_EQ(v.get<std::string>(), g.get<std::string>());
        }
        EXPECT_EQ(v.is_null(), g.is_null());
        EXPECT_EQ(v.is_array(), g.is_array());
    }
    EXPECT_EQ(root["dup"].get<int>(), 2) << "the last of a name written twice counts";
    const RoomJson::Value list = root["list"];
    ASSERT_EQ(list.size(), 3u);
    EXPECT_TRUE(list[0]["k"] == true);
    EXPECT_EQ(list[1].size(), 0u);
    EXPECT_TRUE(list[2] == "x");
    std::vector<std::string> seen;
    for (const RoomJson::Value& e : list) seen.push_back(e.dump());
    // The space after the colon is part of the expectation: nlohmann's own compact dump would
    // write {"k":true}.
    EXPECT_EQ(seen, (std::vector<std::string>{"{\"k\": true}", "[]", "\"x\""}));
    EXPECT_FALSE(root.contains("absent"));
    // An absent name reads as null instead of failing, so code that must tell it from a written
    // null has to ask contains.
    EXPECT_EQ(root["absent"].dump(), "null");
}

}  // namespace

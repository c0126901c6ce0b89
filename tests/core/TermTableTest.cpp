/*
 * Checks loading CSV term tables from text or a folder, looking terms up by key in the current
 * language, and filling placeholders in a text. The table, its language and the log listener are
 * reached through static calls and outlive a single test, so the fixture sets all three before
 * each of its tests. A test then loads its own CSV, reads it back with Get and Has, and compares
 * the captured log lines where messages matter. The placeholder checks need no table and run
 * without the fixture.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/TermTable.h"
#include "tests/core/TempDir.h"

namespace {
// Indices for SetLanguage, not column positions: one table below puts en first and ru last, and
// both still read correctly.
constexpr int kRu = 0;
constexpr int kEn = 1;

class TermTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetListener([this](std::string_view, std::string_view line) { lines.emplace_back(line); });
        TermTable::SetLanguage(kEn);
        std::string error;
        ASSERT_TRUE(TermTable::LoadFromText("Key,ru,en\nold,старый,old\n", "old.csv", &error)) << error;
    }
    // The listener captures this, so it must be removed before the fixture is destroyed.
    void TearDown() override {
        Log::SetListener(nullptr);
        TermTable::SetLanguage(kEn);
    }
    // Binary mode keeps line endings as given. The temporary stream closes at the end of the
    // statement, so the file is complete before a Load reads it.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
    }

    std::vector<std::string> lines;
    TempDir dir;
};

TEST_F(TermTableTest, MalformedTableNamesFileAndLineAndKeepsTheOldTable) {
    struct Case {
        const char* csv;
        const char* where;   // expected start of the error
        const char* reason;  // a fragment of the reason
    };
    const Case cases[] = {
        {"", "t.csv:1: ", "header"},
        {"Key,ru\na,б\n", "t.csv:1: ", "\"en\""},
        {"Key,ru,en,ru\n", "t.csv:1: ", "twice"},
        {"Key,ru,en\na,б,b\n\"open,б,b\nc,в,c\n", "t.csv:3: ", "not closed"},
        // The quoted text spans lines 2-3, so the short row is on line 4.
        {"Key,ru,en\na,\"б\nб\",b\nc,в\n", "t.csv:4: ", "2 fields"},
        {"Key,ru,en\na,б,b,extra\n", "t.csv:2: ", "4 fields"},
        {"Key,ru,en\na,б\"б,b\n", "t.csv:2: ", "quote"},
        {"Key,ru,en\na,\"б\"x,b\n", "t.csv:2: ", "after the closing quote"},
        {"Key,ru,en\n,б,b\n", "t.csv:2: ", "empty term key"},
        {"Key,ru,en\na,б,b\nc,в,c\na,г,d\n", "t.csv:4: ", "'a' is already defined at t.csv:2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.csv);
        std::string error;
        EXPECT_FALSE(TermTable::LoadFromText(c.csv, "t.csv", &error));
        EXPECT_TRUE(error.starts_with(c.where)) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(TermTable::Get("old"), "old");
        EXPECT_FALSE(TermTable::Has("a"));
    }
}

TEST_F(TermTableTest, QuotingAndColumnsFollowTheCsvRules) {
    // Columns by header name in any order, an extra notes column, a BOM, CRLF rows, a blank line.
    const std::string csv =
        "\xEF\xBB\xBF"
        "en,notes,Key,ru\r\n"
        "\"One, two\",counting,comma,\"Раз, два\"\r\n"
        "\r\n"
        "\"Say \"\"hi\"\"\",,quote,\"Скажи «привет»\"\r\n"
        "\"First line\nsecond line\",,multiline,\"Первая\r\nвторая\"\r\n"
        "Line\\none,,escaped,Строка\\nодна\r\n"
        "last,no newline at the end,plain,последний";
    std::string error;
    ASSERT_TRUE(TermTable::LoadFromText(csv, "q.csv", &error)) << error;
    EXPECT_FALSE(TermTable::Has("old"));  // a load replaces the table
    EXPECT_EQ(TermTable::Get("comma"), "One, two");
    EXPECT_EQ(TermTable::Get("quote"), "Say \"hi\"");
    EXPECT_EQ(TermTable::Get("multiline"), "First line\nsecond line");
    // The CSV holds a backslash and the letter n here, not a line break; the lookup gives a real
    // newline.
    EXPECT_EQ(TermTable::Get("escaped"), "Line\none");
    EXPECT_EQ(TermTable::Get("plain"), "last");
    TermTable::SetLanguage(kRu);
    EXPECT_EQ(TermTable::Get("comma"), "Раз, два");
    EXPECT_EQ(TermTable::Get("quote"), "Скажи «привет»");
    // The quoted field has CRLF inside it, which reads back as a single \n.
    EXPECT_EQ(TermTable::Get("multiline"), "Первая\nвторая");
    EXPECT_EQ(TermTable::Get("escaped"), "Строка\nодна");
    EXPECT_TRUE(lines.empty());
}

TEST_F(TermTableTest, MissingTermShowsItsKeyAndIsLoggedOnce) {
    std::string error;
    ASSERT_TRUE(TermTable::LoadFromText("Key,ru,en\nonlyRu,только,\n", "m.csv", &error)) << error;
    EXPECT_EQ(TermTable::Get("Shop/skinName3"), "Shop/skinName3");
    EXPECT_EQ(TermTable::Get("Shop/skinName3"), "Shop/skinName3");
    EXPECT_EQ(TermTable::Get("onlyRu"), "onlyRu");  // no text in the current language
    // Comparing the whole vector checks count and order: three lookups, two lines, since the
    // repeated key adds none. An empty en field loads without error and counts as missing only
    // when looked up.
    EXPECT_EQ(lines, (std::vector<std::string>{"TERMS: missing term 'Shop/skinName3'",
                                               "TERMS: missing term 'onlyRu'"}));
    TermTable::SetLanguage(kRu);
    EXPECT_EQ(TermTable::Get("onlyRu"), "только");
}

TEST_F(TermTableTest, LanguageSwitchTellsTheListeners) {
    int calls = 0;
    std::string seen;
    // The listener holds references to this test's locals, so Leave must come before they go out
    // of scope; TearDown sets the language again after that.
    int id = TermTable::Join([&] {
        ++calls;
        seen = TermTable::Get("old");
    });
    TermTable::SetLanguage(kRu);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, "старый");  // the listener already reads the new language
    EXPECT_EQ(TermTable::CurrentLanguage(), kRu);

    TermTable::SetLanguage(7);  // not a language: logged, ignored, nobody told
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(TermTable::CurrentLanguage(), kRu);
    // The single line comes from the refused index 7; the switch to Russian logged nothing.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("7"), std::string::npos);

    TermTable::Leave(id);
    TermTable::SetLanguage(kEn);
    EXPECT_EQ(calls, 1);
}

// The files are created in reverse name order, so the result can't lean on creation order. The
// text file has an unclosed quote, which would fail the load if it were parsed.
TEST_F(TermTableTest, FolderLoadMergesEveryCsvInNameOrder) {
    Write("b_shop.csv", "Key,ru,en\nShop/max,Макс.,Max\n");
    Write("a_core.csv", "Key,ru,en\nresult,Результат,Result\n");
    Write("notes.txt", "not a table, \"ignored");
    std::string error;
    ASSERT_TRUE(TermTable::Load(dir.path(), &error)) << error;
    EXPECT_EQ(TermTable::Get("result"), "Result");
    EXPECT_EQ(TermTable::Get("Shop/max"), "Max");
    EXPECT_FALSE(TermTable::Has("old"));

    // The same key in two files names both places; nothing of the new files is loaded.
    Write("c_quest.csv", "Key,ru,en\nQuest/easy,Лёгкий,Easy\nresult,Итог,Outcome\n");
    EXPECT_FALSE(TermTable::Load(dir.path(), &error));
    EXPECT_TRUE(error.starts_with(dir / "c_quest.csv" + ":3: ")) << error;  // the later file in name order
    EXPECT_TRUE(error.ends_with("already defined at " + dir / "a_core.csv" + ":2")) << error;
    // Quest/easy sits on a good row above the clash, so its absence shows that the folder is taken
    // whole or not at all.
    EXPECT_FALSE(TermTable::Has("Quest/easy"));
    EXPECT_EQ(TermTable::Get("result"), "Result");

    EXPECT_FALSE(TermTable::Load(dir / "missing", &error));
    EXPECT_NE(error.find(dir / "missing"), std::string::npos) << error;
}

TEST_F(TermTableTest, ShippedTablesLoadWithBothLanguages) {
    std::string error;
    ASSERT_TRUE(TermTable::Load(NIGHTPAW_SOURCE_DIR "/assets/terms", &error)) << error;
    for (int language : {kRu, kEn}) {
        TermTable::SetLanguage(language);
        // Get returns the key itself when a language has no text, so the comparison with the term
        // catches an empty column.
        for (const char* term :
             {"Game/name", "result", "new_record", "share", "Tutorial/step1", "Tutorial/step2"})
            EXPECT_TRUE(TermTable::Has(term) && TermTable::Get(term) != term) << term << " in " << language;
        EXPECT_NE(TermTable::Get("share").find("{0}"), std::string::npos);
    }
    EXPECT_TRUE(lines.empty());
}

TEST(TermTableFormat, ReplacesEveryPlaceholderOnce) {
    EXPECT_EQ(TermTable::Format("I ran {0} m", "1200"), "I ran 1200 m");
    EXPECT_EQ(TermTable::Format("{0} and {0}", "x"), "x and x");
    EXPECT_EQ(TermTable::Format("no placeholder", "x"), "no placeholder");
    EXPECT_EQ(TermTable::Format("{0}", "{0}"), "{0}");  // the argument is not expanded again
    // Only a complete {0} is a placeholder: another index or a missing brace stays in the text as
    // written.
    EXPECT_EQ(TermTable::Format("{1} {0", "x"), "{1} {0");
}
}  // namespace

/*
 * Checks that labels bound to a term follow the current language. SetUp loads a two-term table,
 * SetTerm binds a label to a key, and SetLanguage must refresh bound labels at once, since the
 * test reads them without another Step(). The language is set through static calls, so TearDown
 * puts it back.
 */
#include <gtest/gtest.h>

#include "platform/TermTable.h"
#include "platform/ui/Text.h"
#include "tests/ui/UiFixture.h"

namespace {
class BoundLabels : public ::testing::Test, public UiFixture {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(TermTable::LoadFromText("Key,ru,en\nShop/title,Магазин,Shop\nQuest/easy,Лёгкое,Easy\n",
                                            "terms.csv", &error))
            << error;
        // Languages are numbered from the first column after Key: 0 is ru, 1 is en.
        TermTable::SetLanguage(1);
    }
    void TearDown() override { TermTable::SetLanguage(1); }
};

TEST_F(BoundLabels, LanguageSwitchReReadsBoundLabelsOnly) {
    SceneObject* canvas = MakeCanvas("canvas");
    auto* title = MakeRect(canvas, "title", {0, 0}, {100, 50})->AddScript<Text>();
    title->SetTerm("Shop/title");  // bound right after AddScript, as a layout does
    auto* hidden = MakeRect(canvas, "hidden", {0, 0}, {100, 50})->AddScript<Text>();
    hidden->SetTerm("Quest/easy");
    // Hidden before its first frame, yet it must still follow each language switch.
    hidden->object().SetActive(false);
    auto* fixed = MakeRect(canvas, "fixed", {0, 0}, {100, 50})->AddScript<Text>();
    fixed->SetTerm("Shop/title");
    fixed->SetText("240/300");  // set directly: no longer bound
    Step();
    EXPECT_EQ(title->text, "Shop");

    TermTable::SetLanguage(0);
    EXPECT_EQ(title->text, "Магазин");
    EXPECT_EQ(hidden->text, "Лёгкое");
    EXPECT_EQ(fixed->text, "240/300");
    EXPECT_TRUE(fixed->term().empty());

    // A destroyed label has left the listeners: switching afterwards touches nothing freed.
    SceneObject::Destroy(&title->object());
    Step(3);
    TermTable::SetLanguage(1);
    EXPECT_EQ(hidden->text, "Easy");
}
}  // namespace

/*
 * Checks that a coin or crystal grant made through Shop lands in the preference store and in the
 * text of the live labels. The helper builds a label with its own Text, and the tests step a frame
 * before they read what a new one shows. The second case covers grants with no label listening and
 * a balance close to the integer limit.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/PrefsName.h"
#include "economy/ScoreUI.h"
#include "economy/Shop.h"
#include "platform/SceneObject.h"
#include "platform/ui/Text.h"
#include "tests/engine/EngineFixture.h"

namespace {

ScoreUI* Label(ScoreUI::TypeUIScore type) {
    SceneObject* o = SceneObject::Create("Label");
    auto* ui = o->AddScript<ScoreUI>();
    ui->type = type;
    ui->label = o->AddScript<Text>();
    return ui;
}

TEST(Currency, GrantsRefreshEveryLiveLabel) {
    EngineFixture f;
    ScoreUI* a = Label(ScoreUI::TypeUIScore::money);
    ScoreUI* b = Label(ScoreUI::TypeUIScore::money);
    ScoreUI* cry = Label(ScoreUI::TypeUIScore::crystal);
    f.Step();
    EXPECT_EQ(a->label->text, "0");
    Shop::AddGold(25);
    Shop::AddCry(3);
    EXPECT_EQ(a->label->text, "25");
    EXPECT_EQ(b->label->text, "25");
    EXPECT_EQ(cry->label->text, "3");

    // AddValue changes its own label only; the other stays stale until the next notice.
    a->AddValue(5);
    EXPECT_EQ(f.store.GetInt(PrefsName::money, 0), 30);
    EXPECT_EQ(a->label->text, "30");
    EXPECT_EQ(b->label->text, "25");

    // Destroyed labels leave the notice; a new one shows the balance at once.
    SceneObject::Destroy(&a->object());
    SceneObject::Destroy(&b->object());
    f.Step();
    // The listener left is the crystal label: both currencies share this one notice.
    EXPECT_EQ(ScoreUI::UpdateMoney.Count(), 1);
    ScoreUI* late = Label(ScoreUI::TypeUIScore::money);
    f.Step();
    EXPECT_EQ(late->label->text, "30");
}

TEST(Currency, GrantsWithoutLabelsAndAtTheLimit) {
    EngineFixture f;
    ASSERT_FALSE(ScoreUI::UpdateMoney.HasListeners());
    Shop::AddGold(10);
    EXPECT_EQ(f.store.GetInt(PrefsName::money, 0), 10);
    // One below the limit plus 500 would overflow a signed 32-bit balance; the grant must stop at
    // the maximum, not wrap to a negative number.
    f.store.SetInt(PrefsName::crystal, std::numeric_limits<int32_t>::max() - 1);
    Shop::AddCry(500);
    EXPECT_EQ(f.store.GetInt(PrefsName::crystal, 0), std::numeric_limits<int32_t>::max());
}

}  // namespace

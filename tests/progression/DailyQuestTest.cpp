#include <array>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/Quest.h"
#include "progression/QuestItem.h"
#include "tests/progression/MenuFixture.h"

namespace {

struct QuestMenu : MenuFixture {
    using MenuFixture::MenuFixture;

    Quest* quest() const { return Find({"QuestWindowCanvas", "QuestWindow"})->GetScript<Quest>(); }
    SceneObject* card(int slot) const {
        return Find({"QuestWindowCanvas", "QuestWindow", "Fit", "Window",
                     ("QuestCard" + std::to_string(slot)).c_str()});
    }
    QuestItem* item(int slot) const { return card(slot)->GetScript<QuestItem>(); }
    bool badge() const { return Find({"MenuCanvas", "QuestButton", "Badge"})->activeSelf(); }
    void Open() { TapAndSettle(Find({"MenuCanvas", "QuestButton"})); }
    void Close() { TapAndSettle(Find({"QuestWindowCanvas", "QuestWindow", "Fit", "Window", "CloseButton"})); }
    void Claim(int slot) { Tap(card(slot)->FindChild("ClaimButton")); }
    /// Today's quests chosen by the test: slots hold `kinds`, drawn today, nothing claimed.
    void SetQuests(int day, int k0, int k1, int k2) {
        store.SetInt(PrefsName::lastDayUpdateQuest, day);
        store.SetInt(PrefsName::Key(PrefsName::curQuest, 0), k0);
        store.SetInt(PrefsName::Key(PrefsName::curQuest, 1), k1);
        store.SetInt(PrefsName::Key(PrefsName::curQuest, 2), k2);
    }
    void SetProgress(int kind, int value) {
        store.SetInt(PrefsName::Key(PrefsName::questProgress, kind), value);
    }
};

// Day 0 (a fresh store) differs from every day of the month: the first menu build draws three
// different kinds and starts every counter and claim afresh, whatever the store held.
TEST(DailyQuests, FirstStartDrawsThreeDifferentKindsOnAnyDay) {
    std::set<int> kindsSeen;
    for (int day : {1, 5, 28, 31}) {
        for (uint64_t seed = 1; seed <= 8; ++seed) {
            QuestMenu f;
            f.SetTime({2026, 12, day, 9, 0, 0});
            Random::Seed(seed);
            for (int k = 0; k < 5; ++k) {
                f.SetProgress(k, 40);
                BoolPrefs::SetBool(PrefsName::Key(PrefsName::rewarded, k), true);
            }
            f.BuildMenu();
            EXPECT_EQ(f.Int(PrefsName::lastDayUpdateQuest), day);
            std::set<int> slots{f.Slot(0), f.Slot(1), f.Slot(2)};
            EXPECT_EQ(slots.size(), 3u) << "day " << day << " seed " << seed;
            for (int k : slots) {
                EXPECT_TRUE(QuestList::IsKind(k)) << k;
                kindsSeen.insert(k);
            }
            for (int k = 0; k < 5; ++k) {
                EXPECT_EQ(f.Progress(k), 0);
                EXPECT_FALSE(f.Rewarded(k));
            }
            EXPECT_FALSE(f.badge());
        }
    }
    EXPECT_EQ(kindsSeen.size(), 5u) << "every kind can be drawn";
}

// A second build the same day keeps the quests and counters; a build on another day redraws and
// resets; the same day number a month later is the same day (no draw, and a claim stays claimed).
TEST(DailyQuests, SameDayKeepsNewDayRedrawsSameDayNextMonthKeeps) {
    QuestMenu f;
    f.SetTime({2026, 12, 6, 9, 0, 0});
    f.SetQuests(6, 1, 4, 3);
    f.SetProgress(1, 3);  // easy slot of kind 1 needs 3 runs: finished
    f.SetProgress(3, 120);
    f.BuildMenu();
    EXPECT_TRUE(f.badge());
    f.Open();
    f.Claim(0);
    EXPECT_EQ(f.Int(PrefsName::crystal), 3);
    f.Close();

    f.BuildMenu();  // same day
    EXPECT_EQ(f.Slot(0), 1);
    EXPECT_EQ(f.Slot(1), 4);
    EXPECT_EQ(f.Slot(2), 3);
    EXPECT_EQ(f.Progress(3), 120);
    EXPECT_TRUE(f.Rewarded(1));

    f.SetTime({2027, 1, 6, 9, 0, 0});  // the 6th of the next month, no build in between
    f.BuildMenu();
    EXPECT_EQ(f.Slot(0), 1);
    EXPECT_EQ(f.Progress(3), 120);
    EXPECT_TRUE(f.Rewarded(1));
    EXPECT_FALSE(f.badge());
    f.Open();
    EXPECT_FALSE(f.card(0)->FindChild("ClaimButton")->activeSelf());
    EXPECT_TRUE(f.card(0)->FindChild("Check")->activeSelf());
    f.Tap(f.card(0)->FindChild("Complete"));
    EXPECT_EQ(f.Int(PrefsName::crystal), 3) << "no second claim";

    f.SetTime({2027, 1, 7, 9, 0, 0});
    f.BuildMenu();
    EXPECT_EQ(f.Int(PrefsName::lastDayUpdateQuest), 7);
    EXPECT_EQ(f.Progress(3), 0);
    EXPECT_FALSE(f.Rewarded(1));
}

// Runs finished after midnight, before the menu is built again, still count for yesterday's
// quests; the first menu build of the new day then resets them.
TEST(DailyQuests, RunsAfterMidnightAddToOldCountersUntilTheMenuIsBuilt) {
    QuestMenu f;
    f.SetTime({2026, 12, 5, 23, 58, 0});
    f.BuildMenu();
    ASSERT_EQ(f.Int(PrefsName::lastDayUpdateQuest), 5);
    f.device.Advance(180);  // 00:01 on the 6th while the menu is open
    ASSERT_EQ(f.device.DayNumber(), 6);
    EXPECT_EQ(f.Int(PrefsName::lastDayUpdateQuest), 5) << "an open menu keeps its day";

    f.engine->LoadSceneNow("result");
    f.Step(2);
    f.result->SetScore(700, 0, 0);
    f.result->SetScore(400, 0, 0);
    EXPECT_EQ(f.Progress(0), 1100);
    EXPECT_EQ(f.Progress(1), 2);
    EXPECT_EQ(f.Int(PrefsName::lastDayUpdateQuest), 5);

    f.BuildMenu();
    EXPECT_EQ(f.Int(PrefsName::lastDayUpdateQuest), 6);
    EXPECT_EQ(f.Progress(0), 0);
    EXPECT_EQ(f.Progress(1), 0);
}

// A counter one short of the target shows progress; exactly at the target the claim button; a
// claim pays the slot's reward once, and the quest stays claimed however far the counter grows.
TEST(DailyQuests, CounterAtNeedOffersTheClaimAndPaysOnce) {
    struct Case {
        std::array<int, 3> kinds;
        int slot, kind, need, reward;
        bool coins;
    };
    for (Case c : {Case{{0, 1, 2}, 0, 0, 1000, 50, true}, Case{{0, 1, 3}, 2, 3, 5000, 7, false},
                   Case{{1, 4, 2}, 1, 4, 30, 100, true}}) {
        QuestMenu f;
        f.SetQuests(5, c.kinds[0], c.kinds[1], c.kinds[2]);
        f.SetProgress(c.kind, c.need - 1);
        f.BuildMenu();
        f.Open();
        QuestItem* item = f.item(c.slot);
        SceneObject* card = f.card(c.slot);
        EXPECT_EQ(item->progress->text, std::to_string(c.need - 1) + "/" + std::to_string(c.need));
        EXPECT_FLOAT_EQ(item->fillProgress->fillAmount, static_cast<float>(c.need - 1) / c.need);
        EXPECT_FALSE(card->FindChild("ClaimButton")->activeSelf());
        EXPECT_NE(item->description->text.find(std::to_string(c.need)), std::string::npos)
            << item->description->text;
        EXPECT_EQ(item->reward->text, std::to_string(c.reward));
        f.Close();

        f.SetProgress(c.kind, c.need);
        f.Open();
        EXPECT_TRUE(card->FindChild("ClaimButton")->activeSelf()) << "kind " << c.kind;
        EXPECT_FALSE(card->FindChild("Progress")->activeSelf());
        EXPECT_EQ(item->typeReward->sprite, c.coins ? "ui/icon_coin" : "ui/icon_crystal");
        f.Claim(c.slot);
        f.Claim(c.slot);  // the spot again: the button is gone
        EXPECT_EQ(f.Int(c.coins ? PrefsName::money : PrefsName::crystal), c.reward);
        EXPECT_EQ(f.Int(c.coins ? PrefsName::crystal : PrefsName::money), 0);
        EXPECT_TRUE(f.Rewarded(c.kind));
        f.Close();

        f.SetProgress(c.kind, c.need * 3);
        f.Open();
        EXPECT_TRUE(card->FindChild("Check")->activeSelf());
        EXPECT_TRUE(card->FindChild("Complete")->activeSelf());
        EXPECT_FALSE(card->FindChild("ClaimButton")->activeSelf());
        EXPECT_FALSE(card->FindChild("Reward")->activeSelf());
    }
}

// The badge tells the menu a claim is waiting; a claim does not hide it, closing the window does.
TEST(DailyQuests, BadgeStaysAfterTheClaimUntilTheWindowCloses) {
    QuestMenu f;
    f.SetQuests(5, 2, 0, 4);
    f.SetProgress(2, 5);
    f.SetProgress(4, 50);
    f.BuildMenu();
    EXPECT_TRUE(f.badge());
    f.Open();
    f.Claim(0);
    EXPECT_TRUE(f.badge());
    f.Close();
    EXPECT_TRUE(f.badge()) << "the hard quest still waits";
    f.Open();
    f.Claim(2);
    EXPECT_EQ(f.Int(PrefsName::money), 50 + 300);
    EXPECT_TRUE(f.badge());
    f.Close();
    EXPECT_FALSE(f.badge());
    f.BuildMenu();
    EXPECT_FALSE(f.badge());
}

// A damaged store (a slot kind out of range, two slots of one kind) neither crashes nor pays a
// kind twice: the slots are drawn again, the counters stay.
TEST(DailyQuests, DamagedSlotsAreDrawnAgain) {
    for (auto kinds :
         {std::array<int, 3>{7, 1, 2}, std::array<int, 3>{3, 3, 0}, std::array<int, 3>{0, 1, -1}}) {
        QuestMenu f;
        f.SetQuests(5, kinds[0], kinds[1], kinds[2]);
        f.SetProgress(3, 77);
        f.BuildMenu();
        std::set<int> slots{f.Slot(0), f.Slot(1), f.Slot(2)};
        EXPECT_EQ(slots.size(), 3u);
        for (int k : slots) EXPECT_TRUE(QuestList::IsKind(k));
        EXPECT_EQ(f.Progress(3), 77);
        EXPECT_TRUE(f.Logged("QUEST: the stored quest slots (CurQuest0..2 = " + std::to_string(kinds[0]) +
                             ", " + std::to_string(kinds[1]) + ", " + std::to_string(kinds[2]) +
                             ") are not three different kinds 0 to 4; drawing them again"));
    }
}

}  // namespace

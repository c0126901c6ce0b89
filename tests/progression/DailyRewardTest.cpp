#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "economy/ScoreUI.h"
#include "engine/SqliteStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/RewardItem.h"
#include "progression/RewardWindow.h"
#include "tests/core/TempDir.h"
#include "tests/progression/MenuFixture.h"

namespace {

namespace fs = std::filesystem;

struct RewardMenu : MenuFixture {
    using MenuFixture::MenuFixture;

    SceneObject* card(int i) const {
        return Find({"RewardWindowCanvas", "RewardWindow", "Fit", "Window",
                     ("RewardCard" + std::to_string(i)).c_str()});
    }
    RewardItem* item(int i) const { return card(i)->GetScript<RewardItem>(); }
    Button* button(int i) const { return card(i)->FindChild("ClaimButton")->GetScript<Button>(); }
    std::string caption(int i) const {
        return card(i)->FindChild("ClaimButton")->FindChild("Caption")->GetScript<Text>()->term();
    }
    bool badge() const { return Find({"MenuCanvas", "RewardButton", "Badge"})->activeSelf(); }
    void Open() { TapAndSettle(Find({"MenuCanvas", "RewardButton"})); }
    void Close() {
        TapAndSettle(Find({"RewardWindowCanvas", "RewardWindow", "Fit", "Window", "CloseButton"}));
    }
    void Claim(int i) { Tap(card(i)->FindChild("ClaimButton")); }
    std::string shownMoney() const { return Find({"MenuCanvas", "Money", "Value"})->GetScript<Text>()->text; }
    std::string shownCrystal() const {
        return Find({"MenuCanvas", "Crystal", "Value"})->GetScript<Text>()->text;
    }
    int storedDay(const char* name) const { return Int(PrefsName::Key(PrefsName::lastDayGetReward, name)); }
};

// First start: every stored day is 0, so all three cards can be claimed and the badge shows. Each
// card pays its amount once, the balances on the menu follow at once, and the badge waits for the
// window to close.
TEST(DailyRewards, FirstStartEveryCardPaysOnceAndTheBadgeWaitsForTheClose) {
    RewardMenu f;
    f.BuildMenu();
    EXPECT_TRUE(f.badge());
    f.Open();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(f.button(i)->interactable()) << i;
        EXPECT_EQ(f.caption(i), "Reward/get_reward");
    }
    f.Claim(0);
    EXPECT_EQ(f.Int(PrefsName::money), 25);
    EXPECT_EQ(f.shownMoney(), "25");
    f.Claim(1);
    EXPECT_EQ(f.Int(PrefsName::crystal), 5);
    f.Claim(2);
    f.Claim(2);
    f.Claim(0);
    EXPECT_EQ(f.Int(PrefsName::crystal), 15);
    EXPECT_EQ(f.shownCrystal(), "15");
    EXPECT_EQ(f.Int(PrefsName::money), 25);
    for (const char* name : {"Simple", "Small", "Big"}) EXPECT_EQ(f.storedDay(name), 5) << name;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(f.button(i)->interactable());
        EXPECT_EQ(f.caption(i), "Reward/received");
    }
    EXPECT_TRUE(f.badge()) << "the badge waits for the window to close";
    f.Close();
    EXPECT_FALSE(f.badge());

    f.Open();  // reopened the same day: still claimed
    EXPECT_FALSE(f.button(0)->interactable());
    EXPECT_EQ(f.caption(0), "Reward/received");
    f.Close();
    f.BuildMenu();
    EXPECT_FALSE(f.badge());
}

// A claim at 23:59 and another at 00:01 both pay: the window re-reads the day when it opens.
TEST(DailyRewards, ClaimsAt2359And0001BothPay) {
    RewardMenu f("2026-12-05T23:59:00");
    f.BuildMenu();
    f.Open();
    f.Claim(1);
    EXPECT_EQ(f.Int(PrefsName::crystal), 5);
    f.Close();
    EXPECT_TRUE(f.badge()) << "the other cards wait";
    f.device.Advance(120);
    ASSERT_EQ(f.device.Now().hour, 0);
    f.Open();
    EXPECT_TRUE(f.button(1)->interactable());
    f.Claim(1);
    EXPECT_EQ(f.Int(PrefsName::crystal), 10);
    EXPECT_EQ(f.storedDay("Small"), 6);
}

// Only the day of the month counts: claimed on the 5th, the card is not claimable on the 5th of
// the next month and is on any other day.
TEST(DailyRewards, SameDayNextMonthIsNotANewDay) {
    struct Case {
        Device::LocalTime now;
        bool claimable;
    };
    for (Case c : {Case{{2027, 1, 5, 8, 0, 0}, false}, Case{{2027, 1, 4, 8, 0, 0}, true},
                   Case{{2027, 1, 6, 0, 0, 1}, true}, Case{{2026, 12, 5, 23, 59, 59}, false}}) {
        RewardMenu f;
        f.store.SetInt(PrefsName::Key(PrefsName::lastDayGetReward, "Big"), 5);
        f.store.SetInt(PrefsName::Key(PrefsName::lastDayGetReward, "Simple"), 5);
        f.store.SetInt(PrefsName::Key(PrefsName::lastDayGetReward, "Small"), 5);
        f.SetTime(c.now);
        f.BuildMenu();
        EXPECT_EQ(f.badge(), c.claimable) << c.now.month << "/" << c.now.day;
        f.Open();
        f.Claim(2);
        EXPECT_EQ(f.Int(PrefsName::crystal), c.claimable ? 10 : 0) << c.now.month << "/" << c.now.day;
    }
}

// The three cards' looks: effect layers, picture, title and reward panel by kind.
TEST(DailyRewards, CardsLookTheirKind) {
    RewardMenu f;
    f.BuildMenu();
    f.Open();
    struct Look {
        bool surface, back, headerEffect, radiance, stars, simplePanel;
        const char* header;
        const char* icon;
        const char* amount;
    };
    const Look looks[3] = {
        {true, true, false, false, false, true, "Reward/header0", "ui/reward_simple", "25"},
        {false, true, true, false, true, false, "Reward/header1", "ui/reward_small", "5"},
        {false, false, true, true, true, false, "Reward/header2", "ui/reward_big", "10"}};
    for (int i = 0; i < 3; ++i) {
        SceneObject* c = f.card(i);
        const Look& l = looks[i];
        EXPECT_EQ(c->FindChild("Surface")->activeSelf(), l.surface) << i;
        EXPECT_EQ(c->FindChild("Back")->activeSelf(), l.back) << i;
        EXPECT_EQ(c->FindChild("HeaderEffect")->activeSelf(), l.headerEffect) << i;
        EXPECT_EQ(c->FindChild("Radiance")->activeSelf(), l.radiance) << i;
        EXPECT_EQ(c->FindChild("Stars")->activeSelf(), l.stars) << i;
        EXPECT_EQ(c->FindChild("SimpleReward")->activeSelf(), l.simplePanel) << i;
        EXPECT_EQ(c->FindChild("DailyPanel")->activeSelf(), !l.simplePanel) << i;
        EXPECT_EQ(f.item(i)->header->term(), l.header);
        EXPECT_EQ(f.item(i)->icon->sprite, l.icon);
        SceneObject* amount =
            l.simplePanel ? c->FindChild("SimpleReward") : c->FindChild("DailyPanel")->FindChild("Amount");
        EXPECT_EQ(amount->FindChild("Value")->GetScript<Text>()->text, l.amount);
        EXPECT_EQ(amount->FindChild("Icon")->GetScript<Image>()->sprite,
                  i == 0 ? "ui/icon_coin" : "ui/icon_crystal");
    }
    EXPECT_EQ(f.item(0)->header->color, Color::White());
    EXPECT_EQ(f.item(2)->header->color, Color(0, 0.9764f, 0.9294f, 1));
}

// A claim's payment and its mark are written in the same store commit: the file never holds one
// without the other, so a kill of the game at any moment cannot pay twice or lose a claim. The
// test copies the store's files at the moment the payment notifies the balance labels (what a
// kill would leave on disk then), and again once the writer has written the claim's frame.
struct KillCase {
    const char* name;
    const char* paidKey;
    int paid;
    const char* markKey;
    int mark;
};

void ExpectClaimIsAtomic(const KillCase& c, const std::function<void(MenuFixture&)>& setUp,
                         const std::function<void(MenuFixture&)>& claim) {
    TempDir dir;
    MenuFixture f;
    SqliteStore disk;
    std::string error;
    ASSERT_TRUE(disk.Open(dir.path(), &error)) << error;
    PreferenceStore::SetCurrent(&disk);
    disk.SetInt("StoryVideo", 1);  // past the story slides of the first launch
    setUp(f);
    disk.Commit();
    f.BuildMenu();

    const std::string snapshot = dir / "at-payment";
    int copies = 0;
    // The copy is what a kill at the payment leaves: the earlier frames' batches written (the
    // writer is waited for, so that the copy is not taken in the middle of one), the payment not.
    int listener = ScoreUI::UpdateMoney.Join([&] {
        if (copies++) return;
        disk.WaitForWriter();
        fs::create_directories(snapshot);
        for (const char* file : {"prefs.sqlite", "prefs.sqlite-wal"})
            if (fs::exists(dir / file)) fs::copy_file(dir / file, snapshot + "/" + file);
    });
    disk.WaitForWriter();
    const long long commitsBefore = disk.commitCount();
    claim(f);
    disk.WaitForWriter();  // the claim's frame handed its batch over; the next frame would wait
    ScoreUI::UpdateMoney.Leave(listener);
    ASSERT_EQ(copies, 1) << c.name << ": the claim paid once";

    auto onDisk = [](const std::string& folder, const char* key) {
        SqliteStore s;
        std::string err;
        EXPECT_TRUE(s.OpenForReading(folder, &err)) << err;  // the game still holds the writer lock
        return s.GetInt(key, 0);
    };
    EXPECT_EQ(onDisk(snapshot, c.paidKey), 0) << c.name << ": a kill at the payment keeps nothing of it";
    EXPECT_EQ(onDisk(snapshot, c.markKey), 0) << c.name;
    EXPECT_EQ(disk.commitCount(), commitsBefore + 1) << c.name << ": the claim's frame wrote one commit";
    EXPECT_EQ(onDisk(dir.path(), c.paidKey), c.paid) << c.name;
    EXPECT_EQ(onDisk(dir.path(), c.markKey), c.mark) << c.name;
    PreferenceStore::SetCurrent(&f.store);
}

TEST(DailyClaims, PaymentAndMarkLandInOneCommit) {
    auto tapClaim = [](MenuFixture& f, const char* canvas, const char* window, const char* button,
                       const char* card) {
        f.TapAndSettle(f.Find({"MenuCanvas", button}));
        SceneObject* claim = f.Find({canvas, window, "Fit", "Window", card, "ClaimButton"});
        ASSERT_NE(claim, nullptr);
        Rect r = claim->GetScript<RectTransform>()->ScreenRect();
        Vec2 p = r.center();
        f.input.PushDown(0, p);
        f.Step();
        f.input.PushUp(0, p);
        f.Step();  // the claim's frame
    };
    ExpectClaimIsAtomic(
        {"quest", "Money", 50, "Rewarded2", 1},
        [](MenuFixture& f) {
            auto& s = PreferenceStore::Current();
            s.SetInt(PrefsName::lastDayUpdateQuest, 5);
            s.SetInt("CurQuest0", 2);
            s.SetInt("CurQuest1", 0);
            s.SetInt("CurQuest2", 1);
            s.SetInt("QuestProgress2", 5);
            (void)f;
        },
        [&](MenuFixture& f) {
            tapClaim(f, "QuestWindowCanvas", "QuestWindow", "QuestButton", "QuestCard0");
        });
    ExpectClaimIsAtomic(
        {"reward card", "Crystal", 10, "LastDayGetRewardBig", 5}, [](MenuFixture&) {},
        [&](MenuFixture& f) {
            tapClaim(f, "RewardWindowCanvas", "RewardWindow", "RewardButton", "RewardCard2");
        });
}

}  // namespace

// A purchase writes its price and its grant in one frame, and the store commits a frame's writes
// in one transaction: a process killed at any moment keeps both or neither. These cases kill the
// process (SIGKILL, no clean-up) at the two moments that matter and read the file afterwards.

#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "core/PrefsName.h"
#include "engine/SqliteStore.h"
#include "platform/port/AnalyticsService.h"
#include "tests/core/TempDir.h"
#include "tests/economy/ShopFixture.h"

namespace {

// Kills the process when a grant is reported: the price and the product are written in memory
// then, and the frame has not been committed yet.
class KillOnEvent : public AnalyticsService {
public:
    void LogEvent(const std::string&, const Parameters&) override { raise(SIGKILL); }
};

enum class KillAt { DuringThePurchaseFrame, RightAfterThePurchaseFrame };

// In the child: the menu on a store file, a tap on the skin card, then death (after the frame
// that follows the purchase's: a frame's writes are durable once the next frame has ended).
void BuySkinAndDie(const std::string& dir, KillAt when) {
    SqliteStore store;
    std::string error;
    if (!store.Open(dir, &error)) std::_Exit(3);
    ShopFixture f;
    PreferenceStore::SetCurrent(&store);
    f.OpenMenu();
    f.OpenShop();
    f.Tab(1);
    KillOnEvent killer;
    if (when == KillAt::DuringThePurchaseFrame) AnalyticsService::SetCurrent(&killer);
    f.TapCard(f.shop->skins[3]);
    f.Step();
    raise(SIGKILL);
}

TEST(ShopKill, PriceAndSkinSurviveTogetherOrNotAtAll) {
    GTEST_FLAG_SET(death_test_style, "fast");
    for (KillAt when : {KillAt::DuringThePurchaseFrame, KillAt::RightAfterThePurchaseFrame}) {
        const bool committed = when == KillAt::RightAfterThePurchaseFrame;
        SCOPED_TRACE(committed ? "after the frame" : "during the frame");
        TempDir dir;
        {
            SqliteStore store;
            ASSERT_TRUE(store.Open(dir.path(), nullptr));
            store.SetInt(PrefsName::crystal, 50);
        }
        EXPECT_EXIT(BuySkinAndDie(dir.path(), when), testing::KilledBySignal(SIGKILL), "");
        SqliteStore after;
        ASSERT_TRUE(after.Open(dir.path(), nullptr));
        EXPECT_EQ(after.GetInt(PrefsName::crystal, -1), committed ? 0 : 50);
        EXPECT_EQ(after.GetInt("Skin3", 0), committed ? 1 : 0);
    }
}

}  // namespace

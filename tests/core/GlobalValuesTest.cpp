#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GlobalValues.h"
#include "core/PrefsName.h"
#include "core/UpgradeTables.h"
#include "engine/MemoryStore.h"

namespace {

TEST(UpgradeTables, LevelsOneToFiveSelectTheirEntryEverythingElseTheFallback) {
    struct Case {
        int32_t level;
        float maxHealth;  // GlobalValues::baseHP x health factor
        int32_t coins;
        float duration;
        float gunDelay;
    };
    const Case cases[] = {
        {-1, 100, 1, 0, 5},        {0, 100, 1, 0, 5},         {1, 150, 2, 10, 4.5f},  {2, 200, 3, 15, 4.0f},
        {3, 250, 4, 20, 3.5f},     {4, 300, 5, 30, 3.0f},     {5, 500, 10, 60, 2.5f}, {6, 100, 1, 0, 5},
        {INT32_MIN, 100, 1, 0, 5}, {INT32_MAX, 100, 1, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        EXPECT_EQ(100.0f * UpgradeTables::HealthFactor(c.level), c.maxHealth);
        EXPECT_EQ(UpgradeTables::CoinValue(c.level), c.coins);
        EXPECT_EQ(UpgradeTables::Duration(c.level), c.duration);
        EXPECT_EQ(UpgradeTables::GunDelay(c.level), c.gunDelay);
    }
}

/// A store that remembers which int keys were read, in order.
class RecordingStore : public MemoryStore {
public:
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const override {
        reads.emplace_back(key);
        return MemoryStore::GetInt(key, defaultValue);
    }
    mutable std::vector<std::string> reads;
};

class GlobalValuesTest : public ::testing::Test {
protected:
    void SetUp() override {
        store.SetInt(PrefsName::healthUpgrade, 5);
        store.SetInt(PrefsName::multiplyUpgrade, 4);
        store.SetInt(PrefsName::magnitUpgrade, 3);
        store.SetInt(PrefsName::invulnerabilityhUpgrade, 2);
        store.SetInt(PrefsName::slowTimeUpgrade, 1);
        store.SetInt(PrefsName::gunTimeUpgrade, 6);  // out of range: kept as stored, the lookup falls back
    }
    void TearDown() override {
        // Leave the values as a fresh process has them, for the next test that uses them.
        PreferenceStore::SetCurrent(nullptr);
        GlobalValues::Reload();
    }
    static std::vector<int32_t> Levels() {
        return {GlobalValues::healthAdd,          GlobalValues::multiplyAdd, GlobalValues::magnitAdd,
                GlobalValues::invulnerabilityAdd, GlobalValues::slowTimeAdd, GlobalValues::gunTimeAdd};
    }

    RecordingStore store;
    const std::vector<std::string> levelKeys = {"HealthUpgrade",   "MultiplyUpgrade",
                                                "MagnitUpgrade",   "InvulnerabilityhUpgrade",
                                                "SlowTimeUpgrade", "GunTimeUpgrade"};
};

TEST_F(GlobalValuesTest, FirstUseReadsTheSixLevelsOnceInOrder) {
    // Used before any store is installed (as a test might): nothing is read, nothing sticks.
    PreferenceStore::SetCurrent(nullptr);
    GlobalValues::Reload();
    EXPECT_FALSE(GlobalValues::IsLoaded());
    EXPECT_EQ(GlobalValues::healthAdd, 0);

    PreferenceStore::SetCurrent(&store);
    EXPECT_TRUE(store.reads.empty());
    EXPECT_EQ(GlobalValues::magnitAdd, 3);  // the first use loads every level, not only this one
    EXPECT_EQ(store.reads, levelKeys);
    EXPECT_EQ(Levels(), (std::vector<int32_t>{5, 4, 3, 2, 1, 6}));

    // Loaded once: a later change of the store does not reach the fields.
    store.SetInt(PrefsName::healthUpgrade, 1);
    EXPECT_EQ(GlobalValues::healthAdd, 5);
    EXPECT_EQ(store.reads.size(), levelKeys.size());
    EXPECT_EQ(UpgradeTables::GunDelay(GlobalValues::gunTimeAdd), 5.0f);
}

TEST_F(GlobalValuesTest, ReloadStartsOverFromTheCurrentStore) {
    PreferenceStore::SetCurrent(&store);
    GlobalValues::Reload();
    GlobalValues::isPause = true;
    GlobalValues::baseHP = 1;
    GlobalValues::widthGameScreen = 3.5f;
    GlobalValues::healthAdd = 0;

    store.reads.clear();
    store.SetInt(PrefsName::healthUpgrade, 2);
    GlobalValues::Reload();
    EXPECT_EQ(store.reads, levelKeys);
    EXPECT_EQ(Levels(), (std::vector<int32_t>{2, 4, 3, 2, 1, 6}));
    EXPECT_FALSE(GlobalValues::isPause);
    EXPECT_EQ(GlobalValues::baseHP, 100.0f);
    EXPECT_EQ(GlobalValues::widthGameScreen, 7.0f);
}

TEST_F(GlobalValuesTest, AWriteBeforeAnyReadStillLoadsTheOtherLevels) {
    // The shop may be the first user: its purchase must not leave the other five at 0.
    PreferenceStore::SetCurrent(nullptr);
    GlobalValues::Reload();
    PreferenceStore::SetCurrent(&store);
    ++GlobalValues::multiplyAdd;
    EXPECT_EQ(Levels(), (std::vector<int32_t>{5, 5, 3, 2, 1, 6}));
    GlobalValues::slowTimeAdd += 2;
    EXPECT_EQ(GlobalValues::slowTimeAdd++, 3);
    EXPECT_EQ(GlobalValues::slowTimeAdd, 4);
}
}  // namespace

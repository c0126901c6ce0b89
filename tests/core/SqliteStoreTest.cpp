#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "core/BoolPrefs.h"
#include "core/PrefsName.h"
#include "engine/Engine.h"
#include "engine/MemoryStore.h"
#include "engine/SqliteStore.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/Script.h"
#include "tests/core/TempDir.h"

namespace fs = std::filesystem;

namespace {
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

/// A store opened on a fresh folder and installed as the current one (BoolPrefs uses it).
class SqliteStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.path().empty());
        Open();
    }
    void TearDown() override {
        PreferenceStore::SetCurrent(nullptr);
        Log::SetListener(nullptr);
    }
    /// Closes the store (as the game does at exit) and opens the same folder again.
    void Open() {
        PreferenceStore::SetCurrent(nullptr);
        store = std::make_unique<SqliteStore>();
        std::string error;
        ASSERT_TRUE(store->Open(dir.path(), &error)) << error;
        PreferenceStore::SetCurrent(store.get());
    }

    TempDir dir;
    std::unique_ptr<SqliteStore> store;
};

TEST_F(SqliteStoreTest, FreshStoreGivesTheCallersDefaults) {
    EXPECT_EQ(store->GetInt(PrefsName::money), 0);
    EXPECT_EQ(store->GetInt(PrefsName::crystal), 0);
    EXPECT_EQ(store->GetInt(PrefsName::language, 1), 1);
    EXPECT_EQ(store->GetFloat(PrefsName::sensitivity, 1.0f), 1.0f);
    EXPECT_EQ(store->GetString("currentAuthType"), "");
    EXPECT_EQ(store->GetString("currentAuthType", "byuuid"), "byuuid");
    EXPECT_TRUE(BoolPrefs::GetBool(PrefsName::isTutorOn, true));
    EXPECT_FALSE(BoolPrefs::GetBool(PrefsName::story, false));
    EXPECT_TRUE(BoolPrefs::GetBool(PrefsName::bonusPosiition, BoolPrefs::GetDefault(true)));

    // A key holding another type is absent for this reader: the default, not a reinterpretation.
    store->SetFloat(PrefsName::money, 3.5f);
    EXPECT_EQ(store->GetInt(PrefsName::money, 9), 9);
}

TEST_F(SqliteStoreTest, BoolsAreTheIntsOneAndZero) {
    BoolPrefs::SetBool(PrefsName::firstSettings, false);
    BoolPrefs::SetBool(PrefsName::story, true);
    EXPECT_EQ(store->GetInt(PrefsName::firstSettings, 7), 0);
    EXPECT_EQ(store->GetInt(PrefsName::story, 7), 1);
    EXPECT_FALSE(BoolPrefs::GetBool(PrefsName::firstSettings, true));
    EXPECT_TRUE(BoolPrefs::GetBool(PrefsName::story, false));

    // Only exactly 1 is true, whatever the default: a hand-edited 2 or -1 reads as false.
    for (int32_t stored : {2, -1, kIntMax}) {
        store->SetInt(PrefsName::isTutorOn, stored);
        EXPECT_FALSE(BoolPrefs::GetBool(PrefsName::isTutorOn, true)) << stored;
    }
}

TEST_F(SqliteStoreTest, KeysKeepTheirExactSpellings) {
    // Players' stores hold these literals: "correcting" one would reset that value for everyone.
    EXPECT_EQ(PrefsName::bonusPosiition, "BonusPosition");
    EXPECT_EQ(PrefsName::story, "StoryVideo");
    EXPECT_EQ(PrefsName::lastDayUpdateQuest, "LastDayUpdateQuests");
    EXPECT_EQ(PrefsName::invulnerabilityhUpgrade, "InvulnerabilityhUpgrade");

    EXPECT_EQ(PrefsName::Key(PrefsName::skin, 10), "Skin10");
    EXPECT_EQ(PrefsName::Key(PrefsName::skin, 0), "Skin0");
    EXPECT_EQ(PrefsName::Key(PrefsName::questProgress, 3), "QuestProgress3");
    EXPECT_EQ(PrefsName::Key(PrefsName::curQuest, 0), "CurQuest0");
    EXPECT_EQ(PrefsName::Key(PrefsName::lastDayGetReward, "Simple"), "LastDayGetRewardSimple");

    // "Skin1" and "Skin10" are different slots.
    BoolPrefs::SetBool(PrefsName::Key(PrefsName::skin, 10), true);
    EXPECT_FALSE(BoolPrefs::GetBool(PrefsName::Key(PrefsName::skin, 1), false));
    EXPECT_TRUE(BoolPrefs::GetBool("Skin10", false));
}

TEST_F(SqliteStoreTest, ValuesSurviveCloseAndReopen) {
    // Keys and texts are data: quotes and SQL in them must neither break nor change anything.
    const std::string sqlKey = "x'); DROP TABLE prefs; --";
    const float tenth = 0.1f;  // not exact in binary: the stored bits must come back unchanged
    store->SetInt(PrefsName::money, kIntMax);
    store->SetInt(PrefsName::score, kIntMin);
    store->SetFloat(PrefsName::sound, tenth);
    store->SetFloat(PrefsName::music, 0.25f);
    store->SetString("currentAuthType", "bygooglegs");
    store->SetString(sqlKey, "Привет, \"мир\"\n");
    store->SetInt(PrefsName::Key(PrefsName::questProgress, 3), 41);
    store->SetInt(PrefsName::Key(PrefsName::questProgress, 3), 42);  // the last write wins
    store->Commit();
    store->SetInt(PrefsName::crystal, 5);  // not committed yet: the close must still keep it

    Open();
    EXPECT_TRUE(store->movedAsidePath().empty());
    EXPECT_EQ(store->GetInt(PrefsName::money), kIntMax);
    EXPECT_EQ(store->GetInt(PrefsName::score), kIntMin);
    EXPECT_EQ(store->GetFloat(PrefsName::sound), tenth);
    EXPECT_EQ(store->GetFloat(PrefsName::music), 0.25f);
    EXPECT_EQ(store->GetString("currentAuthType"), "bygooglegs");
    EXPECT_EQ(store->GetString(sqlKey), "Привет, \"мир\"\n");
    EXPECT_EQ(store->GetInt("QuestProgress3"), 42);
    EXPECT_EQ(store->GetInt(PrefsName::crystal), 5);
    EXPECT_EQ(store->List().size(), 8u);
}

// New keys go into nodes the stores make ahead (a run's end writes new keys in the middle of a
// frame); past the stock, after Flush() tops it up, short and long keys, written out of order:
// every store holds exactly the keys written, sorted, with their values, and nothing else.
TEST_F(SqliteStoreTest, NewKeysBeyondTheSpareNodesAreHeldListedAndSavedLikeAnyOther) {
    MemoryStore memory;
    std::vector<std::string> keys;
    for (size_t i = 0; i < 2 * SqliteStore::kSpareKeys + 10; ++i) {
        std::string key = "K" + std::to_string((i * 37) % 1000);
        if (i % 3 == 0) key += std::string(40, 'x');  // longer than a spare key's room
        keys.push_back(key);
    }
    PreferenceStore* stores[] = {store.get(), &memory};
    for (PreferenceStore* s : stores) {
        for (size_t i = 0; i < keys.size(); ++i) {
            if (i == SqliteStore::kSpareKeys / 2) s->Flush();
            if (i % 2)
                s->SetInt(keys[i], static_cast<int32_t>(i));
            else
                s->SetString(keys[i], "v" + std::to_string(i));
            s->Commit();
        }
        EXPECT_FALSE(s->Has("K1")) << "never written";
        EXPECT_EQ(s->GetInt("K1", -3), -3);
    }
    Open();
    std::vector<std::string> sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    for (PreferenceStore* s :
         {static_cast<PreferenceStore*>(store.get()), static_cast<PreferenceStore*>(&memory)}) {
        std::vector<std::string> listed;
        for (const auto& e : s->List()) listed.push_back(e.key);
        EXPECT_EQ(listed, sorted);
        for (size_t i = 0; i < keys.size(); ++i) {
            ASSERT_TRUE(s->Has(keys[i])) << keys[i];
            if (i % 2)
                EXPECT_EQ(s->GetInt(keys[i]), static_cast<int32_t>(i)) << keys[i];
            else
                EXPECT_EQ(s->GetString(keys[i]), "v" + std::to_string(i)) << keys[i];
        }
    }
}

TEST_F(SqliteStoreTest, KilledProcessLosesNoCommittedFrame) {
    store.reset();  // the child owns the file while it runs
    PreferenceStore::SetCurrent(nullptr);
    int ack[2];
    ASSERT_EQ(pipe(ack), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The game: one write per frame, handed to the writer at the frame's end, then the next
        // frame's write stays pending until the kill comes at an arbitrary point. A frame's
        // commit waits for the previous frame's batch: that frame is acknowledged as durable.
        close(ack[0]);
        SqliteStore game;
        if (!game.Open(dir.path(), nullptr)) _exit(3);
        for (int32_t frame = 1;; ++frame) {
            game.SetInt("Frame", frame);
            game.SetString("Note", "frame " + std::to_string(frame));
            game.Commit();
            const int32_t durable = frame - 1;
            if (write(ack[1], &durable, sizeof durable) != sizeof durable) _exit(4);
            game.SetInt("Pending", frame);
        }
    }
    close(ack[1]);
    int32_t acknowledged = 0;
    while (acknowledged < 300) ASSERT_EQ(read(ack[0], &acknowledged, sizeof acknowledged), 4);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(ack[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own with " << WEXITSTATUS(status);

    Open();
    EXPECT_TRUE(store->movedAsidePath().empty()) << "a killed game must not leave a damaged store";
    int32_t frame = store->GetInt("Frame");
    EXPECT_GE(frame, acknowledged);
    EXPECT_EQ(store->GetString("Note"), "frame " + std::to_string(frame));
    // At most the frame after the last commit is lost, never an older one.
    EXPECT_GE(store->GetInt("Pending"), frame - 1);
}

TEST_F(SqliteStoreTest, GarbageFileIsMovedAsideAndAFreshStoreStarts) {
    store.reset();
    const std::string file = dir / "prefs.sqlite";
    std::vector<std::string> lines;
    Log::SetListener([&](std::string_view, std::string_view line) { lines.emplace_back(line); });

    // Twice, to check that a second damaged file in the same second does not replace the first.
    for (const std::string garbage : {"garbage, not a store\n", "more garbage\n"}) {
        fs::remove(file + "-wal");
        fs::remove(file + "-shm");
        std::ofstream(file, std::ios::binary | std::ios::trunc) << garbage;
        lines.clear();
        Open();
        ASSERT_FALSE(store->movedAsidePath().empty());
        EXPECT_EQ(ReadAll(store->movedAsidePath()), garbage);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(file), std::string::npos) << lines[0];

        store->SetInt(PrefsName::money, 12);
        store->Commit();
        Open();
        EXPECT_TRUE(store->movedAsidePath().empty());
        EXPECT_EQ(store->GetInt(PrefsName::money), 12);
        store.reset();
    }
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        std::string name = entry.path().filename().string();
        if (name.find(".damaged-") != std::string::npos && !name.ends_with("-wal") && !name.ends_with("-shm"))
            ++aside;
    }
    EXPECT_EQ(aside, 2);
}

TEST(PreferenceStoreArithmetic, AddsSaturateAtTheInt32Range) {
    struct Case {
        int32_t a, b, sum;
    };
    for (Case c : {Case{1, 2, 3}, Case{kIntMax, 1, kIntMax}, Case{kIntMax - 5, 10, kIntMax},
                   Case{kIntMin, -1, kIntMin}, Case{kIntMin + 1, -2, kIntMin}, Case{kIntMax, kIntMin, -1},
                   Case{kIntMax, kIntMax, kIntMax}})
        EXPECT_EQ(PreferenceStore::SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

TEST_F(SqliteStoreTest, AddIntSaturatesAndStores) {
    EXPECT_EQ(store->AddInt(PrefsName::money, 25), 25);
    store->SetInt(PrefsName::money, kIntMax - 1);
    EXPECT_EQ(store->AddInt(PrefsName::money, 1000), kIntMax);
    EXPECT_EQ(store->GetInt(PrefsName::money), kIntMax);
    store->SetInt(PrefsName::crystal, kIntMin + 1);
    EXPECT_EQ(store->AddInt(PrefsName::crystal, -5), kIntMin);
    store->Commit();
    Open();
    EXPECT_EQ(store->GetInt(PrefsName::money), kIntMax);
    EXPECT_EQ(store->GetInt(PrefsName::crystal), kIntMin);
}

TEST_F(SqliteStoreTest, OnlyFramesWithWritesWrite) {
    store->Commit();
    EXPECT_EQ(store->commitCount(), 0);
    store->GetInt(PrefsName::money);
    BoolPrefs::GetBool(PrefsName::isTutorOn, true);
    store->Commit();
    EXPECT_EQ(store->commitCount(), 0);

    store->SetInt(PrefsName::money, 1);
    store->SetInt(PrefsName::money, 2);
    store->SetFloat(PrefsName::sound, 0.5f);
    store->Commit();
    store->WaitForWriter();
    EXPECT_EQ(store->commitCount(), 1);  // one transaction for the whole frame
    store->Commit();
    store->WaitForWriter();
    EXPECT_EQ(store->commitCount(), 1);
}

int CountLines(const std::vector<std::string>& lines, const std::string& text) {
    int n = 0;
    for (const auto& l : lines) n += l.find(text) != std::string::npos;
    return n;
}

// The writer meets a file another program holds: its batch fails, the keys stay dirty (logged
// once, retried once a second, not every frame), and when the file is free again the next flush
// writes every value as it is now, the failed batch's with the rest.
TEST_F(SqliteStoreTest, ABatchTheFileRefusedIsWrittenOnceTheFileIsFree) {
    std::vector<std::string> lines;
    Log::SetListener([&](std::string_view, std::string_view line) { lines.emplace_back(line); });
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite").c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    store->SetInt(PrefsName::money, 7);
    store->Commit();  // handed to the writer, which meets the lock
    store->SetInt(PrefsName::crystal, 3);
    for (int32_t frame = 1; frame <= 5; ++frame) {
        store->SetInt("Frame", frame);
        store->Commit();
    }
    EXPECT_FALSE(store->Saved());
    EXPECT_EQ(store->health(), SqliteStore::Health::Unsaved);
    EXPECT_EQ(CountLines(lines, "cannot save to"), 1);
    EXPECT_EQ(store->GetInt(PrefsName::money), 7) << "the game goes on with the values in memory";

    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    store->Flush();  // tries at once, whatever the retry's second says
    EXPECT_TRUE(store->Saved());
    EXPECT_EQ(store->health(), SqliteStore::Health::Ok);
    EXPECT_EQ(CountLines(lines, "saving to"), 1);
    EXPECT_EQ(CountLines(lines, "cannot save to"), 1);

    Open();
    EXPECT_EQ(store->GetInt(PrefsName::money), 7);
    EXPECT_EQ(store->GetInt(PrefsName::crystal), 3);
    EXPECT_EQ(store->GetInt("Frame"), 5);
}

// A value set while the writer still writes the previous frame's batch belongs to the next one;
// nothing is lost or written out of order, however the two threads meet.
TEST_F(SqliteStoreTest, FramesWrittenBehindTheGameKeepEveryLastValue) {
    for (int32_t frame = 1; frame <= 2000; ++frame) {
        store->SetInt("Frame", frame);
        if (frame % 3 == 0) store->SetString("Note", "frame " + std::to_string(frame));
        store->SetInt("Key" + std::to_string(frame % 50), frame);
        store->Commit();
    }
    store->WaitForWriter();
    EXPECT_TRUE(store->Saved());
    EXPECT_EQ(store->commitCount(), 2000);
    Open();
    EXPECT_EQ(store->GetInt("Frame"), 2000);
    EXPECT_EQ(store->GetString("Note"), "frame 1998");
    for (int k = 0; k < 50; ++k) EXPECT_EQ(store->GetInt("Key" + std::to_string(k)), 1950 + (k ? k : 50));
}

// Writes the value and asks for another scene in the same frame, as the end of a run does.
class LeaveTheScene : public Script {
public:
    void OnUpdate() override {
        PreferenceStore::Current().SetInt(PrefsName::money, 40);
        SceneManager::Load("next");
    }
};

// The frame that changes the scene waits for the writer and checkpoints the journal: its values
// are in the file itself when the frame ends, not merely handed over.
TEST_F(SqliteStoreTest, TheFrameThatChangesTheSceneIsOnDiskWhenItEnds) {
    Engine engine;
    engine.RegisterScene("next", [] {});
    store->SetInt(PrefsName::score, 1);
    engine.Step(1.0f / 60.0f);
    store->WaitForWriter();
    const std::string wal = dir / "prefs.sqlite-wal";
    ASSERT_GT(fs::file_size(wal), 0u) << "a plain frame leaves its write in the journal";

    SceneObject::Create("Leaver")->AddScript<LeaveTheScene>();
    engine.Step(1.0f / 60.0f);
    ASSERT_EQ(SceneManager::CurrentName(), "next");
    EXPECT_EQ(fs::file_size(wal), 0u) << "the scene change flushed: the journal is checkpointed";
    SqliteStore reader;
    std::string error;
    ASSERT_TRUE(reader.OpenForReading(dir.path(), &error)) << error;
    EXPECT_EQ(reader.GetInt(PrefsName::money), 40);
}
}  // namespace

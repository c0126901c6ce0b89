/*
 * Checks how scores travel from the game's leaderboard object to the local games service, and how
 * that service keeps them in an SQLite file. BoardFixture takes a device profile, and Launch
 * creates the leaderboard and steps the frames in which sign-in succeeds, fails or is never tried.
 * The tests then post, show or query scores, step again for the answers, and compare the log
 * lines, the service log and the stored scores. The last two tests open the score file themselves
 * to check that it persists and that its locks stay apart from the preference store's.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <sqlite3.h>

#include "backends/local/LocalGamesService.h"
#include "engine/SqliteStore.h"
#include "platform/ServiceLog.h"
#include "services/GameConfig.h"
#include "services/LeaderCup.h"
#include "services/Leaderboard.h"
#include "tests/core/TempDir.h"
#include "tests/services/ServicesFixture.h"

namespace {

struct BoardFixture : ServicesFixture {
    Leaderboard* board = nullptr;
    explicit BoardFixture(nlohmann::json profile) : ServicesFixture(profile) {}
    // The profile's sign-in outcome is settled within these three frames, so tests can check it
    // right after Launch.
    void Launch() {
        board = Leaderboard::instance();
        Step(3);
    }
    LocalGamesService& games() { return services->games; }
};

// The defaults describe a device where sign-in works. Passing false removes the games app, and
// "fails" keeps the app but makes sign-in fail.
nlohmann::json Android(bool installed = true, const char* signIn = "succeeds") {
    return {{"platform", "android"}, {"games", {{"gamesAppInstalled", installed}, {"signIn", signIn}}}};
}

TEST(Leaderboard, DesktopOnlyLogs) {
    BoardFixture f(nlohmann::json{{"platform", "desktop"}});
    f.Launch();
    f.board->SendPost(1234);
    f.board->ShowLeaderboard();
    f.Step(2);
    EXPECT_TRUE(f.Logged("Post result 1234"));
    EXPECT_TRUE(f.Logged("Show Leaderboard"));
    EXPECT_FALSE(f.games().activated());
    EXPECT_EQ(f.games().screensShown(), 0);
    // The post is recorded in the service log even where no games service is active, while showing
    // the board leaves no entry there.
    EXPECT_EQ(ServiceLog::Calls(), std::vector<std::string>{"leaderboard.SendPost 1234"});
}

TEST(Leaderboard, PostsAnyScoreWholeInTheLogs) {
    BoardFixture f(nlohmann::json{{"platform", "desktop"}});
    f.Launch();
    // The ends of the 32-bit range show that the sign and all ten digits reach the log, with no
    // clamping of negative or extreme scores.
    const std::pair<int32_t, const char*> cases[] = {{0, "0"},
                                                     {-7, "-7"},
                                                     {std::numeric_limits<int32_t>::max(), "2147483647"},
                                                     {std::numeric_limits<int32_t>::min(), "-2147483648"}};
    std::vector<std::string> calls;
    for (auto [value, text] : cases) {
        f.board->SendPost(value);
        EXPECT_EQ(f.CountLogged(std::string("Post result ") + text), 1) << text;
        calls.push_back(std::string("leaderboard.SendPost ") + text);
    }
    EXPECT_EQ(ServiceLog::Calls(), calls);
}

TEST(Leaderboard, SignsInAtLaunchAndPostsEveryRun) {
    BoardFixture f(Android());
    f.Launch();
    EXPECT_TRUE(f.Logged("Is Play Games installed: True"));
    EXPECT_TRUE(f.Logged("Successful login"));
    EXPECT_TRUE(f.games().IsAuthenticated());
    std::string board = GameConfig::LeaderboardID();
    ASSERT_FALSE(board.empty());
    f.board->SendPost(1500);
    f.Step();
    f.board->SendPost(1200);  // lower than the best: still posted
    f.Step();
    EXPECT_EQ(f.CountLogged("Posting True"), 2);
    // The last posted value follows the calls, not the best score: after 1500 and then 1200 it is
    // 1200, while the board keeps a single row for the player with 1500.
    EXPECT_EQ(f.board->lastValuePost, 1200);
    auto top = f.games().TopScores(board, 10);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].value, 1500);
}

TEST(Leaderboard, SignInWhileSignedInCallsNeitherCallback) {
    BoardFixture f(Android());
    f.Launch();
    ASSERT_TRUE(f.games().IsAuthenticated());
    int calls = 0;
    f.board->SignIn([&] { ++calls; }, [&] { ++calls; });
    f.Step(3);
    EXPECT_EQ(calls, 0);
    // The cup opens the screen at once, with no second sign-in.
    size_t before = f.lines.size();
    SceneObject::Create("Cup")->AddScript<LeaderCup>()->ShowLeaderboard();
    EXPECT_EQ(f.games().screensShown(), 1);
    // The launch already logged a successful login, so only lines added since then are searched.
    for (size_t i = before; i < f.lines.size(); ++i) EXPECT_NE(f.lines[i], "Successful login");
}

TEST(Leaderboard, FailedSignInDropsPostsAndTheCupRetries) {
    BoardFixture f(Android(true, "fails"));
    f.Launch();
    EXPECT_FALSE(f.games().IsAuthenticated());
    EXPECT_TRUE(f.Logged("Oh... we're not signed in. + Sign-in was cancelled"));
    f.board->SendPost(900);
    f.Step(2);
    // The refused score is dropped: two frames later the board is still empty.
    EXPECT_TRUE(f.games().TopScores(GameConfig::LeaderboardID(), 10).empty());
    EXPECT_FALSE(f.Logged("Posting True"));

    int before = f.CountLogged("Oh... we're not signed in. + Sign-in was cancelled");
    f.board->ShowLeaderboard();
    f.Step(2);
    // The launch has already logged this failure, so the check counts one more line. Showing the
    // board while signed out makes one new sign-in attempt, and when that fails too no screen
    // opens.
    EXPECT_EQ(f.CountLogged("Oh... we're not signed in. + Sign-in was cancelled"), before + 1);
    EXPECT_EQ(f.games().screensShown(), 0);
}

// Without the app the launch stops before activating the service, so no sign-in takes place and a
// later post goes nowhere.
TEST(Leaderboard, WithoutTheGamesAppNothingIsActivated) {
    BoardFixture f(Android(false));
    f.Launch();
    EXPECT_TRUE(f.Logged("Is Play Games installed: False"));
    EXPECT_TRUE(f.Logged("GPG отсуствует"));
    EXPECT_FALSE(f.games().activated());
    f.board->SendPost(100);
    f.Step(2);
    EXPECT_FALSE(f.Logged("Posting True"));
}

TEST(Leaderboard, AnIPhoneHasNoAndroidGamesApp) {
    BoardFixture f(nlohmann::json{{"platform", "ios"}});
    f.Launch();
    EXPECT_TRUE(f.Logged("GPG отсуствует"));
    EXPECT_FALSE(f.games().activated());
}

TEST(Leaderboard, GetScoreAnnouncesTheLowThirtyTwoBits) {
    BoardFixture f(Android());
    f.Launch();
    // 2^32 + 5 is 4294967301. Its low 32 bits are 5, which is what listeners receive, while the
    // log shows the full number.
    const int64_t big = (int64_t{1} << 32) + 5;
    std::string board = GameConfig::LeaderboardID();
    // Another player's score on the same board, so the test would notice if GetScore announced a
    // row that is not the local user's.
    f.games().SetScore(board, "someone-else", 77);
    f.games().SetScore(board, f.games().LocalUserId(), big);
    std::vector<int32_t> heard;
    int id = Leaderboard::UpdateLocalLeaderboard.Join([&](int32_t v) { heard.push_back(v); });
    f.board->GetScore();
    f.Step(2);
    // The event is static and outlives this test, and the handler refers to the local vector, so
    // it has to be removed before the vector goes out of scope.
    Leaderboard::UpdateLocalLeaderboard.Leave(id);
    EXPECT_EQ(heard, std::vector<int32_t>{5});
    EXPECT_TRUE(f.Logged(std::to_string(big)));
}

TEST(LocalGamesService, BoardKeepsItsScoresAcrossOpenings) {
    TempDir dir;  // a folder of its own: builds testing at once must not share one file
    const std::string path = LocalGamesService::BoardFile(dir.path());
    // The quote and the SQL text must be stored as a plain board name. If they were spliced into a
    // statement, the scores could not be found under this name again.
    const std::string nasty = "board'); DROP TABLE leaderboard; --";
    {
        // The inner scope destroys this service before the next one opens the file, so the scores
        // read later come from disk and not from memory.
        LocalGamesService games;
        std::string error;
        ASSERT_TRUE(games.OpenTable(path, &error)) << error;
        games.SetScore(nasty, "u1", 10);
        games.SetScore(nasty, "u2", 30);
    }
    LocalGamesService again;
    std::string error;
    ASSERT_TRUE(again.OpenTable(path, &error)) << error;
    auto top = again.TopScores(nasty, 10);
    ASSERT_EQ(top.size(), 2u);
    // Scores come back highest first: u2 with 30, then u1 with 10, although u1 was written first.
    EXPECT_EQ(top[0].userId, "u2");
    EXPECT_EQ(top[1].value, 10);
}

// The board is written on the game's thread at a run's end while the store's writer writes the
// run's haul: a board in the store's file would make that batch fail ("database is locked") and
// leave the haul unsaved for a second. Here the board is held mid-write while a frame commits.
TEST(LocalGamesService, ABoardBeingWrittenNeverHoldsUpTheStore) {
    TempDir dir;
    SqliteStore store;
    std::string error;
    ASSERT_TRUE(store.Open(dir.path(), &error)) << error;
    LocalGamesService games;
    ASSERT_TRUE(games.OpenTable(LocalGamesService::BoardFile(dir.path()), &error)) << error;
    games.SetScore("board", "u1", 10);

    sqlite3* board = nullptr;
    ASSERT_EQ(sqlite3_open(LocalGamesService::BoardFile(dir.path()).c_str(), &board), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without waiting for a first write. The
    // lock is held until the rollback below, which comes after the store's writer has finished.
    ASSERT_EQ(sqlite3_exec(board, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.SetInt("Money", 25);
    store.Commit();
    store.WaitForWriter();
    sqlite3_exec(board, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(board);
    EXPECT_EQ(store.health(), SqliteStore::Health::Ok);
    EXPECT_TRUE(store.Saved());
    // One commit with healthy status means the batch went through while the board was still
    // locked.
    EXPECT_EQ(store.commitCount(), 1);
}

}  // namespace

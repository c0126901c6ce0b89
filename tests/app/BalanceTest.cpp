// The balance tool: the real binary simulating a few players (determinism, the report's files),
// and the report's counting on a hand-made fixture where every figure is known.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/BalanceReport.h"
#include "tests/app/RunBinary.h"
#include "tests/core/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Sorted because a directory is walked in no fixed order, so two folders holding the same files
// give equal lists. Only bare names are kept, without the folder they were found in.
std::vector<std::string> ReportFiles(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// One player per level, one day of one run capped at a minute: a few seconds of work. Run twice,
// one player at a time and four at once, the report must be the same bytes.
TEST(Balance, TheSameSeedWritesTheSameReportHoweverManyRunAtOnce) {
    TempDir work;
    const std::vector<std::string> common = {"balance", "--sessions",    "1", "--days", "2", "--runs",
                                             "1",       "--cap-minutes", "1", "--seed", "7"};
    auto run = [&](const std::string& out, const std::string& jobs) {
        std::vector<std::string> args = common;
        args.insert(args.end(), {"--out", work / out, "--jobs", jobs});
        BinaryResult r = RunBinary(args, work.path());
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.out.find("report in"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find('\r'), std::string::npos) << "no progress bar when stdout is not a terminal";
    };
    run("a", "1");
    run("b", "4");
    const auto names = ReportFiles(work / "a");
    ASSERT_EQ(names, ReportFiles(work / "b"));
    for (const char* expected :
         {"index.html", "runs.csv", "deaths.csv", "deaths_by_room.csv", "deaths_by_kind.csv",
          "affordable.csv", "quests.csv", "summary.csv", "days.csv"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    for (const auto& n : names)
        EXPECT_EQ(ReadWholeFile(work / ("a/" + n)), ReadWholeFile(work / ("b/" + n))) << n << " differs";

    // 4 levels × 2 days × 1 run, each with its hazard named and its room id, or capped.
    const std::string runs = ReadWholeFile(work / "a/runs.csv");
    // One heading line and 4 × 2 × 1 = 8 runs. The last line must end in a newline too, or the
    // count would be one short.
    EXPECT_EQ(std::count(runs.begin(), runs.end(), '\n'), 1 + 8) << runs;
    const std::string deaths = ReadWholeFile(work / "a/deaths.csv");
    EXPECT_NE(deaths.find(",room_"), std::string::npos) << deaths;
    const std::string days = ReadWholeFile(work / "a/days.csv");
    EXPECT_NE(days.find("idle,0,upgrades-first,2,"), std::string::npos) << days;
    const std::string html = ReadWholeFile(work / "a/index.html");
    EXPECT_NE(html.find("<svg"), std::string::npos);
    // The left search starts at the body and the right one at the top of the page, yet both must
    // stop at the same place: the first address in the body is the name of the SVG namespace,
    // which a browser does not fetch. Another address ahead of it would make the left position
    // smaller.
    EXPECT_EQ(html.find("http://", html.find("<body")), html.find("http://www.w3.org/2000/svg"))
        << "the page fetches nothing";

    BinaryResult other = RunBinary({"balance", "--sessions", "1", "--days", "1", "--runs", "1",
                                    "--cap-minutes", "1", "--seed", "8", "--out", work / "c"},
                                   work.path());
    ASSERT_EQ(other.exitCode, 0) << other.err;
    EXPECT_NE(ReadWholeFile(work / "c/runs.csv"), runs) << "another seed plays other runs";
}

TEST(Balance, BadValuesAreRefusedBeforeAnythingIsWritten) {
    TempDir work;
    // Each case is one option with a value to refuse. It is taken by value because the loop
    // completes it into a whole command line.
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{{"--sessions", "0"},
                                                                               {"--days", "x"},
                                                                               {"--runs", "51"},
                                                                               {"--cap-minutes", "0"},
                                                                               {"--out", ""},
                                                                               {"--power-up-limit", "-1"},
                                                                               {"--power-up-limit", "once"},
                                                                               {"--power-up-limit", "2x"}}) {
        args.insert(args.begin(), "balance");
        args.insert(args.end(), {"--jobs", "1"});
        // With the word balance now in front, args[1] is the option under test. The other cases
        // get a usable output folder here, so that the bad value is the only reason to refuse
        // them.
        if (args[1] != "--out") args.insert(args.end(), {"--out", work / "r"});
        BinaryResult r = RunBinary(args, work.path());
        EXPECT_EQ(r.exitCode, 2) << args[1] << ": " << r.err;
        EXPECT_NE(r.err.find("nightpaw:"), std::string::npos) << args[1];
        EXPECT_FALSE(fs::exists(work / "r")) << args[1];
    }
}

// Builds a player from output lines through the real parser. A line that does not parse marks the
// test as failed but does not stop it. Players of the same index share a seed across levels: index
// 0 has 100 and index 1 has 101, whether idle or weak.
BalanceReport::Player Fixture(int level, int index, const std::vector<std::string>& lines) {
    BalanceReport::Player p;
    p.level = level;
    p.index = index;
    p.seed = 100 + static_cast<uint64_t>(index);
    std::string error;
    EXPECT_TRUE(BalanceReport::Parse(lines, p, &error)) << error;
    return p;
}

// The deaths text goes between the brackets as it stands, so it must be a JSON object, several
// joined by commas, or empty. std::to_string writes 40 as 40.000000, which is still a valid JSON
// number. The line carries no presses, shielded or slowed fields.
std::string RunLine(double seconds, const std::string& deaths, bool capped = false) {
    return R"({"t":"run","day":1,"run":1,"seconds":)" + std::to_string(seconds) +
           R"(,"distance":560,"rooms":22,"coins":10,"crystals":1,"capped":)" + (capped ? "true" : "false") +
           R"(,"deaths":[)" + deaths + "]}";
}

// The report shows slot 0 with kind 1 as the easy quest "runs", and slot 1 with kind 3 as the
// medium quest "coins". Only the first is done, hence the rates 1.000 and 0.000 expected for them.
const std::string kDay = R"({"t":"day","day":1,"money":50,"crystal":3,"levels":[1,0,0,0,0,0],"skins":[0],)"
                         R"("bought":["health 1"],"quests":[{"slot":0,"kind":1,"done":true},)"
                         R"({"slot":1,"kind":3,"done":false},{"slot":2,"kind":0,"done":false}]})";
// Each fixture ends with this record: without it Parse says that the output ended too early. 1 is
// the day from which the item could be afforded, and -1 means that it could not be.
const std::string kAfford = R"({"t":"player","afford":{"health 1":1,"skin 1":-1}})";

// Two idle and two weak players: the weak die in room 12 three times out of four, so that room's
// share (75 %) breaks the spread target and is named; the idle players die sooner on both seeds.
TEST(Balance, TheReportCountsDeathsRoomsAndTargetsFromThePlayersLines) {
    const std::string laser12 = R"({"life":70,"kind":"laser","room":12,"index":11})";
    const std::string mover3 = R"({"life":90,"kind":"mover","room":3,"index":14})";
    // The first argument is the level, which the report names: 0 idle, 1 weak, 3 strong. The weak
    // players have two runs each, which makes four runs and four deaths for that level.
    std::vector<BalanceReport::Player> players = {
        Fixture(0, 0, {RunLine(40, R"({"life":40,"kind":"obstacle","room":2,"index":3})"), kDay, kAfford}),
        Fixture(0, 1, {RunLine(50, R"({"life":50,"kind":"obstacle","room":5,"index":4})"), kDay, kAfford}),
        Fixture(1, 0, {RunLine(70, laser12), RunLine(70, laser12), kDay, kAfford}),
        Fixture(1, 1, {RunLine(70, laser12), RunLine(90, mover3), kDay, kAfford}),
        Fixture(3, 0,
                {RunLine(300, R"({"life":100,"kind":"laser","room":4,"index":5})", true), kDay, kAfford}),
    };
    TempDir out;
    std::string error;
    ASSERT_TRUE(BalanceReport::Write(out.path(), {2, 1, 2, 5, 9}, players, &error)) << error;

    const std::string rooms = ReadWholeFile(out / "deaths_by_room.csv");
    // Shares are taken within one level: the weak players' four deaths split 3 to 1, and those of
    // the idle and strong players do not enter. Room 3 is written with two digits.
    EXPECT_NE(rooms.find("weak,room_12,3,75.00\n"), std::string::npos) << rooms;
    EXPECT_NE(rooms.find("weak,room_03,1,25.00\n"), std::string::npos) << rooms;
    const std::string summary = ReadWholeFile(out / "summary.csv");
    // Weak: runs 70, 70, 70, 90 → median 70; strong: one capped run of 300 s whose last life
    // (200 s after its one death at 100 s) is counted too.
    EXPECT_NE(summary.find("weak,4,70.0,"), std::string::npos) << summary;
    // The one death cuts the run into lives of 100 s and 300 − 100 = 200 s: 150 lies midway
    // between them and 200 is the longer.
    EXPECT_NE(summary.find("strong,1,300.0,300.0,300.0,150.0,200.0,"), std::string::npos) << summary;
    const std::string quests = ReadWholeFile(out / "quests.csv");
    EXPECT_NE(quests.find("weak,easy,runs,2,2,1.000\n"), std::string::npos) << quests;
    EXPECT_NE(quests.find("weak,medium,coins,2,0,0.000\n"), std::string::npos) << quests;
    const std::string afford = ReadWholeFile(out / "affordable.csv");
    EXPECT_NE(afford.find("idle,upgrades-first,health 1,2,2,1\n"), std::string::npos) << afford;
    EXPECT_NE(afford.find("idle,upgrades-first,skin 1,2,0,> 1\n"), std::string::npos) << afford;

    const std::string html = ReadWholeFile(out / "index.html");
    // On the seed of index 0 the idle run lasts 40 s against 70 s for the weak player, and on that
    // of index 1 it lasts 50 s against 70 and 90 s.
    EXPECT_NE(html.find("2 of 2 seeds</td><td class=\"ok\">yes"), std::string::npos) << "idle dies first";
    // The idle players' two deaths are left out of this share: weak and strong make 4 + 1 = 5
    // deaths, 3 of them in room 12, so 60 %. With the idle ones it would be 3 of 7.
    EXPECT_NE(html.find("room_12: 60.0 % of 5</td><td class=\"bad\">no"), std::string::npos)
        << "the bots' deadliest room is named with its share";
    EXPECT_NE(html.find("not judged: runs are capped at 5 min"), std::string::npos);
}

// The power-up figures: presses per button and run, per 10 minutes of play, and the share of play
// under the shield; a run line without them (an older player) counts as no presses.
TEST(Balance, TheReportCountsPowerUpPressesAndShieldedPlay) {
    auto run = [](double seconds, int shield, int slow, double shielded) {
        return R"({"t":"run","day":1,"run":1,"seconds":)" + std::to_string(seconds) +
               R"(,"distance":5600,"rooms":220,"coins":10,"crystals":1,"capped":true,"deaths":[],)"
               R"("presses":{"magnet":0,"shield":)" +
               std::to_string(shield) + R"(,"slow":)" + std::to_string(slow) + R"(},"shielded":)" +
               std::to_string(shielded) + R"(,"slowed":30})";
    };
    std::vector<BalanceReport::Player> players = {
        Fixture(3, 0, {run(200, 10, 2, 60), run(400, 30, 0, 270), kDay, kAfford}),
        Fixture(2, 0, {RunLine(100, R"({"life":100,"kind":"laser","room":4,"index":5})"), kDay, kAfford}),
    };
    TempDir out;
    std::string error;
    ASSERT_TRUE(BalanceReport::Write(out.path(), {1, 1, 2, 30, 9, "level"}, players, &error)) << error;

    const std::string csv = ReadWholeFile(out / "power_ups.csv");
    // Shield presses 10 and 30: median 20, 90 % 28, 40 in 10 minutes of play.
    EXPECT_NE(csv.find("strong,2,10.0,shield,40,20.0,28.0,40.00\n"), std::string::npos) << csv;
    // For presses of 2 and 0 the median is 1, and the 90 % point is interpolated between them: 0 +
    // 0.9 × 2 = 1.8.
    EXPECT_NE(csv.find("strong,2,10.0,slow,2,1.0,1.8,2.00\n"), std::string::npos) << csv;
    // RunLine writes no presses, so the row must show zeros rather than be missing. Its 100 s of
    // play are 1.7 minutes.
    EXPECT_NE(csv.find("middling,1,1.7,shield,0,0.0,0.0,0.00\n"), std::string::npos) << csv;
    const std::string runs = ReadWholeFile(out / "runs.csv");
    EXPECT_NE(runs.find(",0,30,0,270.00,30.00\n"), std::string::npos) << runs;
    const std::string html = ReadWholeFile(out / "index.html");
    EXPECT_NE(html.find("<td>55.0 %</td><td>10.0 %</td></tr>"), std::string::npos)
        << "330 of 600 seconds shielded, 60 slowed";
    EXPECT_NE(html.find("as many presses as its upgrade level"), std::string::npos)
        << "the page says which what-if it shows";
}

TEST(Balance, AnOutputLineThatIsNoRecordIsRefusedByNumber) {
    BalanceReport::Player p;
    std::string error;
    // Lines are counted from 1, so the log line after the day record is number 2. It is refused,
    // not skipped, although a valid record follows it.
    EXPECT_FALSE(BalanceReport::Parse({kDay, "[info] a log line", kAfford}, p, &error));
    EXPECT_EQ(error, "line 2 is not a run, day or player record");
    BalanceReport::Player q;
    // The only line given is valid. What fails here is the end of the output, since no player
    // record closes it.
    EXPECT_FALSE(BalanceReport::Parse({kDay}, q, &error));
    EXPECT_EQ(error, "the player's output ended before its last day");
}

}  // namespace

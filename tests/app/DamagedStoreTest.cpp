// The player's store as a hostile world leaves it: damaged files, things that are not files, a
// full disk, read-only folders, locks held by others. Each case runs the real game on it and
// checks what the player sees, that nothing intact is moved aside, and that nothing crashes.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/SqliteStore.h"
#include "tests/app/RunBinary.h"
#include "tests/core/TempDir.h"

namespace fs = std::filesystem;

namespace {
void Sql(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* msg = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &msg);
    EXPECT_EQ(rc, SQLITE_OK) << (msg ? msg : "") << "\n" << sql;
    sqlite3_free(msg);
    sqlite3_close(db);
}

/// A healthy store as the game writes it, with the player's 500 coins and a few more keys.
void WriteStore(const std::string& dir) {
    fs::create_directories(dir);
    SqliteStore store;
    std::string error;
    ASSERT_TRUE(store.Open(dir, &error)) << error;
    store.SetInt("Money", 500);
    store.SetInt("Crystal", 7);
    for (int i = 0; i < 200; ++i) store.SetString("Filler" + std::to_string(i), std::string(40, 'x'));
    store.Flush();
}

int CountLines(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

std::vector<std::string> AsideFiles(const std::string& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        std::string name = e.path().filename().string();
        if (name.find(".damaged-") != std::string::npos && !name.ends_with("-wal") && !name.ends_with("-shm"))
            out.push_back(e.path().string());
    }
    return out;
}

/// Runs `script` as root of a private mount namespace (a user namespace maps us to root there),
/// so the test can mount a small tmpfs without privileges. False when this machine forbids it.
bool CanUnshare() {
    static int ok = -1;
    if (ok < 0) ok = std::system("unshare --user --map-root-user --mount true >/dev/null 2>&1") == 0;
    return ok == 1;
}

class DamagedStoreTest : public ::testing::Test {
protected:
    BinaryResult Play(const std::string& dataDir) {
        return RunBinary({"--headless", "--scene", "play", "--frames", "30", "--data-dir", dataDir},
                         work.path());
    }
    std::string StoreField(const BinaryResult& r) {
        auto j = nlohmann::json::parse(r.out, nullptr, false);
        return j.is_object() ? j.value("store", "") : "";
    }
    TempDir work;
    const std::string data = work / "data";
    const std::string file = work / "data/prefs.sqlite";
};

TEST_F(DamagedStoreTest, RealDamageIsMovedAsideKeptAndOfferedBack) {
    struct Case {
        const char* name;
        std::function<void(const std::string& file)> damage;
    };
    const Case cases[] = {
        {"truncated", [](const std::string& f) { fs::resize_file(f, fs::file_size(f) / 2 + 100); }},
        {"garbage",
         [](const std::string& f) { std::ofstream(f, std::ios::trunc) << std::string(5000, '#'); }},
        {"bit-flipped page header",
         [](const std::string& f) {
             // Page 2 is the table's root: flip a bit of its cell count.
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             io.seekg(4096 + 4);
             char c = 0;
             io.get(c);
             io.seekp(4096 + 4);
             io.put(static_cast<char>(c ^ 0x10));
         }},
        {"a database of another shape",
         [](const std::string& f) {
             fs::remove(f);
             Sql(f, "CREATE TABLE prefs (a, b); INSERT INTO prefs VALUES (1, 2)");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(data);
        WriteStore(data);
        c.damage(file);
        for (const char* s : {"-wal", "-shm"}) fs::remove(file + s);
        const std::string damaged = ReadWholeFile(file);

        BinaryResult r = Play(data);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(StoreField(r), "recovered-fresh") << r.out;
        EXPECT_EQ(CountLines(r.err, "is damaged"), 1) << r.err;
        auto aside = AsideFiles(data);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(ReadWholeFile(aside[0]) == damaged) << "the damaged file is kept as it was";

        // The next start is ordinary again; the moved-aside file is listed, and refused as a restore.
        r = Play(data);
        EXPECT_EQ(StoreField(r), "ok") << r.out << r.err;
        r = RunBinary({"prefs", "recover", "--data-dir", data}, work.path());
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.out.find(fs::path(aside[0]).filename().string() + " "), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("damaged ("), std::string::npos) << r.out;
        r = RunBinary({"prefs", "recover", fs::path(aside[0]).filename().string(), "--data-dir", data},
                      work.path());
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find("cannot be restored"), std::string::npos) << r.err;
    }
}

TEST_F(DamagedStoreTest, AnIntactFileMovedAsideIsRestoredAfterItsCheck) {
    // A save moved aside by an older build on a passing error: intact, and the player's coins in it.
    WriteStore(work / "old");
    fs::create_directories(data);
    fs::copy_file(work / "old/prefs.sqlite", data + "/prefs.sqlite.damaged-20261201-100000");
    ASSERT_EQ(Play(data).exitCode, 0);  // the fresh store the player got since

    BinaryResult r = RunBinary({"prefs", "recover", "--data-dir", data}, work.path());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("prefs.sqlite.damaged-20261201-100000 "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("intact 202 keys"), std::string::npos) << r.out;

    for (const std::string bad : {"../old/prefs.sqlite", "prefs.sqlite", "prefs.lock", "nothing"}) {
        r = RunBinary({"prefs", "recover", bad, "--data-dir", data}, work.path());
        EXPECT_EQ(r.exitCode, 2) << bad;
    }
    r = RunBinary({"prefs", "recover", "prefs.sqlite.damaged-20261201-100000", "--data-dir", data},
                  work.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("kept as 'prefs.sqlite.replaced-"), std::string::npos) << r.out;
    r = RunBinary({"prefs", "get", "Money", "--data-dir", data}, work.path());
    EXPECT_EQ(r.out, "500\n");
    r = RunBinary({"prefs", "recover", "--data-dir", data}, work.path());
    EXPECT_NE(r.out.find("prefs.sqlite.replaced-"), std::string::npos) << "the replaced store is kept:\n"
                                                                       << r.out;
}

TEST_F(DamagedStoreTest, RowsTheStoreCannotHoldAreSkippedWithOneLine) {
    fs::create_directories(data);
    // The same columns without the constraints: what a hand edit or another tool can leave.
    Sql(file,
        "CREATE TABLE prefs (key TEXT, type INTEGER, ivalue INTEGER, fvalue REAL, svalue TEXT);"
        "INSERT INTO prefs VALUES ('Money', 0, 500, NULL, NULL);"
        "INSERT INTO prefs VALUES (NULL, 0, 1, NULL, NULL);"
        "INSERT INTO prefs VALUES ('Odd', 7, 1, NULL, NULL);"
        "INSERT INTO prefs VALUES ('Big', 0, 1000000000000, NULL, NULL);"
        "INSERT INTO prefs VALUES ('Huge', 1, NULL, 1e300, NULL);"
        "INSERT INTO prefs VALUES ('NoText', 2, NULL, NULL, NULL);");
    BinaryResult r = Play(data);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(StoreField(r), "rows-skipped");
    EXPECT_EQ(CountLines(r.err, "skipped 5 rows"), 1) << r.err;
    EXPECT_TRUE(AsideFiles(data).empty());
    r = RunBinary({"prefs", "get", "Money", "--data-dir", data}, work.path());
    EXPECT_EQ(r.out, "500\n") << r.err;
}

TEST_F(DamagedStoreTest, PassingTroubleAtStartExitsTwoAndMovesNothing) {
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* said;  // what the error line must say besides the folder
    };
    const Case cases[] = {
        {"a directory in its place", [&] { fs::create_directories(file); }, "is a directory"},
        {"a FIFO in its place", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0644), 0); }, "not a regular file"},
        {"a symlink loop in its place", [&] { fs::create_symlink(file, file); }, "symbolic links"},
        {"a -wal that is a directory",
         [&] {
             WriteStore(data);
             fs::create_directories(file + "-wal");
         },
         "-wal' is a directory"},
        {"a lock held by another program past the busy time-out",
         [&] {
             WriteStore(data);
             Sql(file, "PRAGMA journal_mode=DELETE");
         },
         "database is locked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(data);
        fs::create_directories(data);
        c.make();
        sqlite3* holder = nullptr;
        if (std::string(c.name).find("lock held") != std::string::npos) {
            ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
            ASSERT_EQ(
                sqlite3_exec(holder, "BEGIN EXCLUSIVE; UPDATE prefs SET ivalue = 1 WHERE key = 'Crystal'",
                             nullptr, nullptr, nullptr),
                SQLITE_OK);
        }
        BinaryResult r = Play(data);
        if (holder) sqlite3_close(holder);  // rolls the other program's change back
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("'" + data + "'"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_TRUE(AsideFiles(data).empty()) << "nothing may be moved aside on a passing error";
        EXPECT_EQ(r.err.find("is damaged"), std::string::npos) << r.err;
    }
    // The store behind the -wal and the lock cases is whole once the trouble is gone.
    fs::remove_all(file + "-wal");
    BinaryResult r = RunBinary({"prefs", "get", "Money", "--data-dir", data}, work.path());
    EXPECT_EQ(r.out, "500\n") << r.err;
}

TEST_F(DamagedStoreTest, OneGameAtATimeOnAFolder) {
    WriteStore(data);
    {
        SqliteStore running;  // a game that is running on the folder
        std::string error;
        ASSERT_TRUE(running.Open(data, &error)) << error;
        const std::string pid = "(pid " + std::to_string(getpid()) + ")";
        BinaryResult r = Play(data);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find("is in use by another nightpaw " + pid), std::string::npos) << r.err;
        // `prefs set` is refused rather than overwritten at the game's next commit...
        r = RunBinary({"prefs", "set", "Money", "int", "9", "--data-dir", data}, work.path());
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find("in use by another nightpaw"), std::string::npos) << r.err;
        // ...while reading is fine.
        r = RunBinary({"prefs", "get", "Money", "--data-dir", data}, work.path());
        EXPECT_EQ(r.out, "500\n") << r.err;
        r = RunBinary({"prefs", "recover", "prefs.sqlite.damaged-x", "--data-dir", data}, work.path());
        EXPECT_EQ(r.exitCode, 2);
    }
    BinaryResult r = RunBinary({"prefs", "set", "Money", "int", "9", "--data-dir", data}, work.path());
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST_F(DamagedStoreTest, ALockTakenDuringTheRunKeepsPlayingAndLogsOnce) {
    WriteStore(data);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    // Another program takes the write lock of the WAL store for the whole run.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    BinaryResult r =
        RunBinary({"--headless", "--scene", "play", "--frames", "300", "--data-dir", data}, work.path());
    sqlite3_close(holder);
    EXPECT_EQ(r.exitCode, 1) << "values that could not be saved are a failure:\n" << r.err;
    EXPECT_EQ(StoreField(r), "unsaved") << r.out;
    EXPECT_EQ(CountLines(r.err, "cannot save to"), 1) << r.err;
    EXPECT_NE(r.err.find("could not be saved"), std::string::npos) << r.err;
    EXPECT_TRUE(AsideFiles(data).empty());
    r = RunBinary({"prefs", "get", "Money", "--data-dir", data}, work.path());
    EXPECT_EQ(r.out, "500\n") << r.err;
}

TEST_F(DamagedStoreTest, AFullDiskAndAReadOnlyFolderLoseNothing) {
    if (!CanUnshare()) GTEST_SKIP() << "cannot mount a small tmpfs here (no unprivileged user namespaces)";
    // A 256 KiB tmpfs over the data folder (in a private mount namespace): the store is written,
    // then the disk is filled or the mount made read-only, and the game runs on it.
    struct Case {
        const char* name;
        const char* squeeze;
        int exitCode;  // 1: played, values not saved; 2: refused at start
    };
    const Case cases[] = {
        {"a full disk at start", "head -c 10000000 /dev/zero > \"$D/fill\" 2>/dev/null || true", 2},
        // Room for the game to open the store, and for a few commits more: the disk fills up
        // while the bot plays and earns.
        {"a disk filling up during the run",
         "head -c $(( $(df --output=avail -B1 \"$D\" | tail -1) - 49152 )) /dev/zero > \"$D/fill\"", 1},
        {"a read-only folder", "mount -o remount,ro \"$D\"", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_directories(data);
        std::ofstream(work / "squeeze.sh")
            << "set -e\nD='" << data << "'\nW='" << work.path() << "'\n"
            << "game() { " << BinaryShellCommand() << " \"$@\"; }\n"
            << "mount -t tmpfs -o size=256k tmpfs \"$D\"\n"
            << "game prefs set Money int 500 --data-dir \"$D\"\n"
            << c.squeeze << "\nset +e\n"
            << "game --headless --scene play --frames 300 --data-dir \"$D\" >\"$W/run.out\" "
               "2>\"$W/run.err\"\n"
            << "echo $? >\"$W/run.rc\"\n"
            << "rm -f \"$D/fill\"\nmount -o remount,rw \"$D\"\n"
            << "game prefs get Money --data-dir \"$D\" >\"$W/money\"\nls \"$D\" >\"$W/ls\"\n";
        int rc = std::system(("unshare --user --map-root-user --mount sh " + (work / "squeeze.sh") + " 2>" +
                              (work / "shell.err"))
                                 .c_str());
        ASSERT_EQ(rc, 0) << ReadWholeFile(work / "shell.err");
        const std::string err = ReadWholeFile(work / "run.err");
        EXPECT_EQ(std::stoi(ReadWholeFile(work / "run.rc")), c.exitCode) << err;
        if (c.exitCode == 1) {
            EXPECT_EQ(CountLines(err, "cannot save to"), 1) << "logged once, not once per frame:\n" << err;
            EXPECT_NE(ReadWholeFile(work / "run.out").find("\"store\":\"unsaved\""), std::string::npos);
        } else {
            EXPECT_NE(err.find("'" + data + "'"), std::string::npos) << err;
        }
        EXPECT_EQ(ReadWholeFile(work / "money"), "500\n") << err;
        EXPECT_EQ(ReadWholeFile(work / "ls").find("damaged"), std::string::npos)
            << ReadWholeFile(work / "ls");
    }
}
}  // namespace

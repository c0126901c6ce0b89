// A link opened from the game reaches the desktop's opener (xdg-open, here a stand-in first on
// PATH that writes down what it got) as one argument, whatever it holds, and without the
// environment entries the game set only for its own start.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "backends/sdl/SdlUrlOpener.h"
#include "tests/app/RunBinary.h"
#include "tests/core/TempDir.h"

#if defined(__linux__)
TEST(SdlUrlOpener, TheOpenerGetsTheLinkWholeAndNotTheGamesOwnEnvironment) {
    TempDir work;
    const std::string seen = work / "seen.txt";
    {
        std::ofstream script(work / "xdg-open");
        script << "#!/bin/sh\n{ printf 'arg=%s\\n' \"$1\"; env; } > '" << seen << ".tmp'\nmv '" << seen
               << ".tmp' '" << seen << "'\n";
    }
    chmod((work / "xdg-open").c_str(), 0755);
    const char* oldPath = std::getenv("PATH");
    const std::string path = work.path() + ":" + (oldPath ? oldPath : "");
    setenv("PATH", path.c_str(), 1);
    setenv("NIGHTPAW_TEST_WITHHELD", "yes", 1);
    setenv("NIGHTPAW_TEST_KEPT", "yes", 1);

    const std::string url = "https://example.org/a b?q=1&r=\"2\";touch '" + work.path() + "/hacked'";
    SdlUrlOpener::LaunchWithout({"NIGHTPAW_TEST_WITHHELD=yes"});
    const bool opened = SdlUrlOpener::Open(url);
    SdlUrlOpener::LaunchWithout({});
    for (int i = 0; i < 250 && !std::filesystem::exists(seen); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    setenv("PATH", oldPath ? oldPath : "", 1);
    unsetenv("NIGHTPAW_TEST_WITHHELD");
    unsetenv("NIGHTPAW_TEST_KEPT");

    ASSERT_TRUE(opened);
    const std::string text = ReadWholeFile(seen);
    ASSERT_FALSE(text.empty()) << "the opener never ran";
    EXPECT_NE(text.find("arg=" + url + "\n"), std::string::npos) << text;
    EXPECT_FALSE(std::filesystem::exists(work / "hacked")) << "the link ran as a command";
    EXPECT_EQ(text.find("NIGHTPAW_TEST_WITHHELD"), std::string::npos) << text;
    EXPECT_NE(text.find("NIGHTPAW_TEST_KEPT=yes"), std::string::npos) << text;
}
#endif

// The windowed game started straight into a run on a screen that is not 16:9: the play scene is
// built for the window it is shown in, so the cursor band (and with it the cat) stays on the
// visible field.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/app/RunBinary.h"
#include "tests/core/TempDir.h"

TEST(WindowedStart, APlaySceneBuiltFirstLaysOutForTheWindow) {
    TempDir work;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // A finger drags far to the right on the stick area: the cursor stops at the band's edge.
    std::ofstream(work / "drag.txt") << "10 down 0 100 700\n"
                                        "12 move 0 400 700\n14 move 0 700 700\n16 move 0 790 700\n"
                                        "18 up 0 790 700\n";
    BinaryResult r = RunBinary({"--scene", "play", "--window", "800x800", "--frames", "30", "--input",
                                work / "drag.txt", "--data-dir", work / "data"},
                               work.path());
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // A square view 10 world units tall is 10 wide: the band reaches 5 units to each side.
    EXPECT_NE(r.err.find("CONTROLS: cursor band |x| < 5.000000 world units for a 800 x 800 screen"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("1920 x 1080"), std::string::npos) << "built for the default profile's screen";
}

// The windowed game started straight into a run on a screen that is not 16:9: the play scene is
// built for the window it is shown in, so the cursor band (and with it the cat) stays on the
// visible field.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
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

// The renderer a window draws with: on a machine without a graphics device (OpenGL there is only
// Mesa's software rasteriser) SDL's software renderer, and SDL_RENDER_DRIVER chooses otherwise.
// The first frame's log line names it.
TEST(WindowedStart, TheRendererFollowsTheMachineUnlessSdlRenderDriverChooses) {
    std::error_code ec;
    const bool graphicsDevice =
        std::filesystem::exists("/dev/dri", ec) || std::filesystem::exists("/dev/nvidiactl", ec);
    struct Case {
        const char* driver;  // SDL_RENDER_DRIVER, nullptr: unset
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, graphicsDevice ? nullptr : "(software renderer, 640 x 360)"},
        {"opengl", "(opengl renderer, 640 x 360)"},
        {"software", "(software renderer, 640 x 360)"},
    };
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.driver ? c.driver : "unset");
        if (!c.expected) continue;  // a graphics device: the accelerated renderer it has
        TempDir work;
        if (c.driver)
            setenv("SDL_RENDER_DRIVER", c.driver, 1);
        else
            unsetenv("SDL_RENDER_DRIVER");
        BinaryResult r = RunBinary(
            {"--scene", "menu", "--window", "640x360", "--frames", "2", "--data-dir", work / "data"},
            work.path());
        unsetenv("SDL_RENDER_DRIVER");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        if (r.err.find("no accelerated renderer") != std::string::npos) continue;  // no OpenGL here at all
        EXPECT_NE(r.err.find(std::string("SDL: first frame presented ") + c.expected), std::string::npos)
            << r.err;
        EXPECT_EQ(r.err.find("first frame presented", r.err.find("first frame presented") + 1),
                  std::string::npos)
            << "one line, at the first frame";
    }
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
}

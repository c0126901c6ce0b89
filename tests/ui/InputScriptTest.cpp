/*
 * Checks the text format for recorded input and its replay. The parse tests feed strings to
 * InputScript::Parse and compare either the full error message or the resulting entries. The last
 * test hands a parsed script to the headless backend and watches which frames the button and the
 * back key react in, so it covers the whole way from text to game.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/HeadlessBackend.h"
#include "engine/input/InputScript.h"
#include "platform/FrameClock.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "tests/ui/UiFixture.h"

namespace {
struct BadLine {
    const char* text;
    const char* error;  // the whole message
};

TEST(InputScriptParse, BadLinesAreNamedWithTheirLine) {
    const BadLine cases[] = {
        {"# header\n\nx down 0 1 2\n", "replay.txt:3: frame 'x' is not a whole number from 1"},
        {"0 down 0 1 2\n", "replay.txt:1: frame '0' is not a whole number from 1"},
        {"5\n", "replay.txt:1: missing the event after the frame (down, move, up or key)"},
        {"5 jump 0 1 2\n", "replay.txt:1: unknown event 'jump' (down, move, up or key)"},
        {"5 down 0 1\n", "replay.txt:1: 'down' needs FINGER X Y, got 2 values"},
        {"1 up 0 1 2\n5 move -1 1 2\n", "replay.txt:2: finger '-1' is not a whole number from 0"},
        {"5 move 0 1e99 2\n", "replay.txt:1: x '1e99' is not a number"},
        {"5 move 0 1 nan\n", "replay.txt:1: y 'nan' is not a number"},
        {"5 key down enter\n", "replay.txt:1: unknown key 'enter' (space, escape or back)"},
        {"5 key press space\n", "replay.txt:1: key event 'press' is not down or up"},
        {"5 key down\n", "replay.txt:1: 'key' needs down|up and a key name"},
    };
    for (const auto& c : cases) {
        InputScript script;
        // One entry is placed beforehand so that a failed parse can be seen to leave the caller's
        // script alone, neither clearing it nor adding to it.
        script.Add(1, InputEvent::KeyDown(Input::Key::Space));
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, "replay.txt", script, &error)) << c.text;
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(script.entries().size(), 1u);  // left as it was
    }
    std::string error;
    InputScript script;
    // Load puts the path and the system's reason in the message, without a line number, as no line
    // was read.
    EXPECT_FALSE(InputScript::Load("/nonexistent/input.txt", script, &error));
    EXPECT_EQ(error, "/nonexistent/input.txt: cannot read (No such file or directory)");
}

TEST(InputScriptParse, LinesEndInLfCrlfOrALoneCr) {
    // The last text mixes the edge cases: a comment that must end at a lone CR, an empty line
    // between two CRs, and a final line with no ending at all.
    for (const char* text : {"1 down 0 1 2\n2 up 0 1 2\n", "1 down 0 1 2\r\n2 up 0 1 2\r\n",
                             "1 down 0 1 2\r2 up 0 1 2\r", "# old editor\r1 down 0 1 2\r\r2 up 0 1 2"}) {
        InputScript script;
        std::string error;
        ASSERT_TRUE(InputScript::Parse(text, "s.txt", script, &error)) << error;
        EXPECT_EQ(script.entries().size(), 2u) << text;
        EXPECT_EQ(script.lastFrame(), 2) << text;
    }
    InputScript script;
    std::string error;
    EXPECT_FALSE(InputScript::Parse("1 down 0 1 2\rx up 0 1 2\n", "s.txt", script, &error));
    EXPECT_EQ(error, "s.txt:2: frame 'x' is not a whole number from 1");
}

TEST(InputScriptParse, CommentsAndFrameOrder) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(
        InputScript::Parse("# a tap, then the back key\r\n"
                           "3 key down back   # held for a frame\n"
                           "1 down 0 640.5 360\n"
                           "1 move 0 650 360\n"
                           "\t2 up 0 650 360\n",
                           "tap.txt", script, &error))
        << error;
    // Entries are sorted by frame, and those sharing a frame keep their order in the text: the
    // down and move of frame 1 come first, then frame 2, and the key event written first ends up
    // last.
    const auto& e = script.entries();
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].event.type, InputEvent::Type::FingerDown);
    EXPECT_EQ(e[0].event.position, (Vec2{640.5f, 360}));
    EXPECT_EQ(e[1].event.type, InputEvent::Type::FingerMove);
    EXPECT_EQ(e[2].frame, 2);
    // "back" is another name for Escape, so both words produce the same key.
    EXPECT_EQ(e[3].event.key, Input::Key::Escape);
    EXPECT_EQ(e[3].line, 2);
    EXPECT_EQ(script.lastFrame(), 3);
}

/// Notes the frames in which the back key went down.
class BackKeyWatcher : public Script {
public:
    std::vector<int64_t> frames;
    void OnUpdate() override {
        // Records the frame number instead of a count, so the test can tell exactly when the key
        // was seen going down.
        if (Input::GetKeyDown(Input::Key::Escape)) frames.push_back(FrameClock::frameCount);
    }
};

class ScriptedRun : public ::testing::Test, public UiFixture {};

// Finger 0 goes down in frame 2 and up in frame 4, 5 and 2 units away but still on the 300 by 120
// button, so the click belongs to the release. Finger 1 taps far outside and must add nothing. The
// key goes down in frame 8, the only frame the watcher may note.
TEST_F(ScriptedRun, HeadlessBackendFeedsTheScriptThroughThePlayersPath) {
    SceneObject* canvas = MakeCanvas("canvas");
    auto* button = MakeRect(canvas, "play", {0, 0}, {300, 120})->AddScript<Button>();
    std::vector<int64_t> clickFrames;
    button->onClick.push_back([&] { clickFrames.push_back(FrameClock::frameCount); });
    auto* watcher = SceneObject::Create("watcher")->AddScript<BackKeyWatcher>();

    InputScript script;
    std::string error;
    ASSERT_TRUE(
        InputScript::Parse("2 down 0 1280 720\n"
                           "4 up 0 1285 722\n"
                           "6 down 1 10 10   # not on the button\n"
                           "7 up 1 10 10\n"
                           "8 key down escape\n"
                           "9 key up escape\n",
                           "run.txt", script, &error))
        << error;
    HeadlessBackend backend;
    backend.SetInput(input, script);
    // Run returns the number of frames it played; ten are enough for the last event, in frame 9.
    EXPECT_EQ(backend.Run(*engine, 10), 10);
    EXPECT_EQ(clickFrames, (std::vector<int64_t>{4}));
    EXPECT_EQ(watcher->frames, (std::vector<int64_t>{8}));
}
}  // namespace

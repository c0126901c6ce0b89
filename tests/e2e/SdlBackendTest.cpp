// The windowed game loop under SDL's offscreen video driver: a player's finger, a mouse and keys
// arrive as SDL events, pass the real input path into the UI, and the screenshots show the result.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "backends/sdl/SdlBackend.h"
#include "backends/sdl/SdlClipboard.h"
#include "engine/SqliteStore.h"
#include "platform/input/Input.h"
#include "tests/e2e/SdlTestScene.h"

namespace {
// Records the frames in which the player pressed space or escape.
class KeyWatcher : public Script {
public:
    std::vector<int> spaceDown, escapeDown;
    int frame = 0;
    void OnUpdate() override {
        ++frame;
        if (Input::GetKeyDown(Input::Key::Space)) spaceDown.push_back(frame);
        if (Input::GetKeyDown(Input::Key::Escape)) escapeDown.push_back(frame);
    }
};

void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
}

void PushMouse(Uint32 type, Uint32 which, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

void PushKey(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

struct SdlBackendTest : ::testing::Test, SdlTestScene {
    TempDir shots;
    SdlBackendTest() {
        // Never a visible window in tests; a developer may pick another driver to watch.
        const char* driver = std::getenv("NIGHTPAW_E2E_VIDEODRIVER");
        setenv("SDL_VIDEODRIVER", driver ? driver : "offscreen", 1);
    }
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> Load(const std::string& path) {
        return {IMG_Load(path.c_str()), SDL_FreeSurface};
    }
};
}  // namespace

TEST_F(SdlBackendTest, AFingerATouchMouseAndKeysReachTheGameOnceAndTheScreenshotsShowIt) {
    auto* keys = SceneObject::Create("Keys")->AddScript<KeyWatcher>();
    SdlBackend::Settings s;
    s.fixedFrameTime = 1.0f / 60.0f;
    s.maxFrames = 100;
    s.audio = false;
    s.screenshots = {{2, shots / "before.png"}, {10, shots / "after.png"}};
    const float bx = 1040.0f / kWidth, by = 560.0f / kHeight;  // the button's centre, normalised
    s.beforeFrame = [&](int64_t frame, SDL_Window* window) {
        switch (frame) {
            case 3:  // a finger, with the mouse press SDL makes of it
                PushFinger(SDL_FINGERDOWN, 77, bx, by);
                PushMouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 1040, 560);
                break;
            case 4:
                PushFinger(SDL_FINGERUP, 77, bx, by);
                PushMouse(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, 1040, 560);
                break;
            case 6:  // the real mouse is finger 0
                PushMouse(SDL_MOUSEBUTTONDOWN, 0, 1040, 560);
                break;
            case 7:
                PushMouse(SDL_MOUSEBUTTONUP, 0, 1040, 560);
                break;
            case 8:
                PushKey(SDL_KEYDOWN, SDLK_SPACE);
                PushKey(SDL_KEYUP, SDLK_SPACE);
                PushKey(SDL_KEYDOWN, SDLK_AC_BACK);
                break;
            case 11:
                SDL_SetWindowSize(window, 900, 600);
                break;
            case 13: {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
                break;
            }
            default:
                break;
        }
    };
    int64_t frames = SdlBackend::Run(*engine, device, s);
    ASSERT_GT(frames, 0) << "no window under the offscreen driver: " << SDL_GetError();

    EXPECT_EQ(frames, 13) << "closing the window ends the loop";
    EXPECT_EQ(clicks, 2) << "one click by the finger (its mouse copy ignored) and one by the mouse";
    EXPECT_EQ(keys->spaceDown, std::vector<int>{8});
    EXPECT_EQ(keys->escapeDown, std::vector<int>{8}) << "the back key is escape";
    EXPECT_EQ(device.ScreenWidth(), 900) << "the device's screen follows the window";
    EXPECT_EQ(device.ScreenHeight(), 600);

    auto before = Load(shots / "before.png");
    auto after = Load(shots / "after.png");
    ASSERT_TRUE(before && after) << IMG_GetError();
    EXPECT_EQ(before->w, kWidth);
    EXPECT_EQ(before->h, kHeight);
    EXPECT_EQ(PixelAt(before.get(), 1040, 560), (Pixel{255, 255, 255})) << "the button before the tap";
    EXPECT_EQ(PixelAt(after.get(), 1040, 560), (Pixel{0, 255, 0})) << "the button after the tap";
    EXPECT_EQ(PixelAt(after.get(), 244, 216), (Pixel{0, 255, 0})) << "the world is drawn under the UI";
    EXPECT_EQ(PixelAt(after.get(), 100, 50), (Pixel{255, 0, 255})) << "the HUD corner is drawn";
}

TEST_F(SdlBackendTest, TheClipboardTakesTheSharedTextWhileAWindowIsOpen) {
    EXPECT_FALSE(SdlClipboard::SetText("no window yet")) << "without video there is no clipboard";
    SdlBackend::Settings s;
    s.maxFrames = 2;
    s.audio = false;
    bool copied = false;
    std::string read;
    s.afterFrame = [&](int64_t) {
        copied = SdlClipboard::SetText("Nightpaw: 1234 m");
        read = SdlClipboard::GetText();
    };
    ASSERT_EQ(SdlBackend::Run(*engine, device, s), 2);
    // The offscreen driver keeps a clipboard of its own in SDL; a real desktop would too.
    EXPECT_TRUE(copied);
    EXPECT_EQ(read, "Nightpaw: 1234 m");
}

// Going to the background (or the system ending the app, or the desktop window minimised) flushes
// the store in that frame: the writer waited for, the journal checkpointed, the values in the file
// itself. The game is not paused: the frames go on.
TEST_F(SdlBackendTest, LeavingTheScreenFlushesTheStoreAndTheGameGoesOn) {
    struct Case {
        const char* name;
        SDL_Event event;
    };
    SDL_Event background{}, terminating{}, minimised{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    terminating.type = SDL_APP_TERMINATING;
    minimised.type = SDL_WINDOWEVENT;
    minimised.window.event = SDL_WINDOWEVENT_MINIMIZED;
    for (const Case& c :
         {Case{"background", background}, Case{"terminating", terminating}, Case{"minimised", minimised}}) {
        SCOPED_TRACE(c.name);
        TempDir data;
        SqliteStore disk;
        std::string error;
        ASSERT_TRUE(disk.Open(data.path(), &error)) << error;
        PreferenceStore::SetCurrent(&disk);
        const std::string wal = data / "prefs.sqlite-wal";
        std::uintmax_t walBefore = 0, walAfter = 1;
        int32_t onDisk = -1;
        SdlBackend::Settings s;
        s.fixedFrameTime = 1.0f / 60.0f;
        s.maxFrames = 4;
        s.audio = false;
        s.beforeFrame = [&](int64_t frame, SDL_Window* window) {
            if (frame == 1) disk.SetInt("Score", 1);
            if (frame != 2) return;
            disk.WaitForWriter();
            walBefore = std::filesystem::file_size(wal);
            disk.SetInt("Money", 9);
            SDL_Event e = c.event;
            e.window.windowID = SDL_GetWindowID(window);
            SDL_PushEvent(&e);
        };
        s.afterFrame = [&](int64_t frame) {
            if (frame != 2) return;
            walAfter = std::filesystem::file_size(wal);
            SqliteStore reader;
            if (reader.OpenForReading(data.path(), &error)) onDisk = reader.GetInt("Money", -1);
        };
        EXPECT_EQ(SdlBackend::Run(*engine, device, s), 4) << "the game goes on in the background";
        EXPECT_GT(walBefore, 0u) << "a plain frame leaves its writes in the journal";
        EXPECT_EQ(walAfter, 0u) << "the journal is checkpointed";
        EXPECT_EQ(onDisk, 9);
        PreferenceStore::SetCurrent(&store);
    }
}

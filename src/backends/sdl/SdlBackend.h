#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct SDL_Window;
class AudioOutput;
class Engine;
class ProfileDevice;

/// The windowed game: a resizable landscape window, an accelerated renderer with vsync (software
/// when there is none), the audio output Settings::openAudio makes, and the frame loop
///   events -> input -> Engine::Step(dt) -> render -> screenshots -> present
/// with dt the measured frame time clamped to at most 0.1 s. The device's screen size follows the
/// window's drawable size every frame. Closing the window (or Device::Quit) ends the loop.
class SdlBackend {
public:
    struct Settings {
        int width = 1280;  // window size at start, window coordinates
        int height = 720;
        std::vector<std::pair<int64_t, std::string>> screenshots;  // frame (1-based), PNG path
        int64_t maxFrames = 0;                                     // 0: until the window closes
        float fixedFrameTime = 0;  // seconds; 0: measured, and paced to the device's frame rate without vsync
        bool vsync = true;
        bool audio = true;  // false: no audio output, whatever openAudio would make
        /// Loads the audio output's code and libraries; run on a thread of its own while the first
        /// frame is drawn (may be empty).
        std::function<void()> loadAudio;
        /// Makes the audio output and opens its device, on the frame loop's thread after the first
        /// frame was presented; nullptr (or none): the game plays silent.
        std::function<std::unique_ptr<AudioOutput>()> openAudio;
        /// Whether the backdrop's rasterised layers are kept between starts, in
        /// PictureCache::DefaultFolder() ($XDG_CACHE_HOME/nightpaw/pictures).
        bool keepPictures = true;
        std::string title = "Nightpaw";
        /// Environment entries ("NAME=value") the game set for its own start that the programs it
        /// launches (a browser opened for a link) must not inherit.
        std::vector<std::string> launchedWithout;
        /// Runs once when the window and the renderer are up and the device has the window's real
        /// drawable size, before the first frame: the place to build the first scene, so that it
        /// lays out for this screen. The audio output opens after the first frame was presented;
        /// the music the scene started then moves over to it.
        std::function<void()> onReady;
        /// Runs before frame n's events are read (tests push SDL events here, as a player would,
        /// or resize the window).
        std::function<void(int64_t, SDL_Window*)> beforeFrame;
        /// Runs after frame n was drawn, before it is presented.
        std::function<void(int64_t)> afterFrame;
        /// Set to true when a screenshot could not be written (the run goes on; the caller exits
        /// non-zero at the end).
        bool* screenshotFailed = nullptr;
    };

    static constexpr float kMaxFrameTime = 0.1f;

    /// Runs the windowed game until the window closes; returns the frames run, or -1 when no window
    /// could be opened (one log line says why: the caller can fall back to headless).
    /// Needs the UiInputModule installed in the engine (player input goes there).
    static int64_t Run(Engine& engine, ProfileDevice& device, const Settings& settings);

    /// Whether a window can be opened here (a display, or SDL_VIDEODRIVER=offscreen).
    static bool DisplayAvailable();
};

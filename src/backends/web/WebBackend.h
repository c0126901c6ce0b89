#pragma once

#include <cstdint>
#include <functional>
#include <string>

class Engine;
class ProfileDevice;

/// The game in a browser page: SDL2 on the page's canvas, driven by the browser's animation
/// callback one frame at a time (no blocking loop), with
///   events -> input -> Engine::Step(dt) -> render -> present -> store sync
/// per frame, dt the measured frame time clamped to at most 0.1 s. Touches are fingers and the
/// mouse is finger 0 (as on the desktop). Audio opens on the first touch, click or key: browsers
/// only let a page make sound after a gesture; the music already meant to play moves over then.
///
/// The player's store lives in the page's persistent storage: its folder is an IndexedDB-backed
/// file system (mounted and loaded by the page before the game starts), written back after every
/// frame that committed to the store and, after a Flush, whenever the page is hidden (a phone
/// leaving the browser may never come back). The page hiding pauses nothing: the game's own rule.
class WebBackend {
public:
    struct Settings {
        /// Runs once when the canvas, the renderer and the audio output are connected and the
        /// device has the canvas's size: the place to build the first scene.
        std::function<void()> onReady;
        std::function<void(int64_t)> beforeFrame;  // before frame n's events are read
        std::function<void(int64_t)> afterFrame;   // after frame n was drawn, before it is presented
        /// Transactions the store has written so far: a change means the folder is synced.
        std::function<long long()> storeCommits;
        /// Writes everything still in memory to the store's file (the page is being hidden).
        std::function<void()> flushStore;
    };

    static constexpr float kMaxFrameTime = 0.1f;

    /// Opens the canvas and starts the frame loop: the page's animation callback steps the game
    /// from here on, after this returns, so `engine`, `device` and what the settings' functions
    /// use must outlive the call. False (one log line) when SDL cannot open the canvas.
    static bool Run(Engine& engine, ProfileDevice& device, Settings settings);

    /// Hands the page a JSON text it shows to scripts as `Module.nightpawState` (tests read the
    /// scene and the run's state from it).
    static void Publish(const std::string& json);

    /// The page was hidden: flush the store and write the folder back (called from the page).
    static void PageHidden();
};

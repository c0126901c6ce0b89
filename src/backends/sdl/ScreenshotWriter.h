#pragma once

#include <string>

struct SDL_Renderer;
class Engine;

/// PNG screenshots of the scene. The headless build renders offscreen (a software renderer on a
/// surface; no video subsystem needed); the windowed build reads its own renderer back.
class ScreenshotWriter {
public:
    /// Renders the scene as it is now at `width` × `height` pixels and writes it to `path`. The UI
    /// lays out for the current Device's screen; when that differs from width × height, the frame is
    /// drawn at the device's size and scaled to the asked size. The offscreen renderer and its
    /// textures are kept for the next call. Returns false, with one log line, on failure.
    static bool Capture(Engine& engine, int width, int height, const std::string& path);
    /// Writes what `renderer` drew this frame (before it is presented) to `path`.
    static bool SaveRenderer(SDL_Renderer* renderer, const std::string& path);
    /// Frees the offscreen renderer (at exit; the next Capture makes a new one).
    static void Shutdown();
};

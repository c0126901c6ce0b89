#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Vec2.h"

struct SDL_Renderer;
struct SDL_Texture;

/// Every sprite of assets/sprites as SVG bytes read once at start-up, rasterised into one texture
/// per sprite at the pixel size it is drawn at. Textures are made on first use for the current
/// screen and thrown away when the screen size changes, so a resize re-rasterises sharply; a
/// sprite drawn larger than its texture is rasterised again at the larger size (rare: a pulsing
/// pickup, a stretched panel), never smaller.
///
/// Sprite names are "world/crate" and "ui/panel" (assets/sprites/world/crate.svg, ...).
/// Base sizes: world sprites at viewBox / 100 world units, UI sprites and the full-screen layers
/// (world/bg_far, bg_mid, bg_near, bad_overlay) at viewBox canvas units of a 1440-unit tall canvas:
/// a layer is one screen tall at its own aspect ratio, and repeats or is cropped sideways.
class SpriteCache {
public:
    struct Sprite {
        SDL_Texture* texture = nullptr;
        int width = 0;  // texture pixels
        int height = 0;
        Vec2 viewBox;  // the SVG's own size in its units
    };

    SpriteCache() = default;
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    /// Reads every .svg under `spritesDir` (its world/ and ui/ folders) into memory and registers
    /// the UI sprites' natural sizes for Image::SetNativeSize. Returns the number of sprites read.
    int LoadAll(const std::string& spritesDir);
    /// Adds one sprite from bytes (tests, generated art).
    void AddSvg(std::string name, std::string bytes);
    bool Has(std::string_view name) const { return svgs_.find(name) != svgs_.end(); }
    /// The SVG's viewBox size, or {0, 0} for an unknown sprite.
    Vec2 ViewBox(std::string_view name) const;

    /// Starts a frame on `renderer` at this screen size: textures of another size or renderer go.
    void BeginFrame(SDL_Renderer* renderer, int screenWidth, int screenHeight, float pixelsPerUnit);
    /// The sprite's texture, rasterised at least at its base size for this screen and at least
    /// `drawnWidth` × `drawnHeight` pixels (0: only the base size). nullptr (logged once per name)
    /// for an unknown or unreadable sprite.
    const Sprite* Get(std::string_view name, float drawnWidth = 0, float drawnHeight = 0);
    /// Drops every texture (the renderer goes away).
    void ReleaseTextures();

    /// Number of rasterisations so far (benchmarks and tests watch it stays flat).
    int rasterCount() const { return rasterCount_; }
    static bool IsFullScreenLayer(std::string_view name);

private:
    struct Entry {
        std::string bytes;
        Vec2 viewBox;
        Sprite sprite;
        bool failed = false;
    };
    float BaseScale(std::string_view name) const;
    /// Rasterises into a texture of about `w` × `h` pixels, the picture's proportions kept (SDL_image
    /// may make one side a pixel off). No picture is ever rasterised stretched.
    bool Rasterise(const std::string& name, Entry& e, int w, int h);

    std::map<std::string, Entry, std::less<>> svgs_;
    std::vector<std::string> missingLogged_;
    SDL_Renderer* renderer_ = nullptr;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    float pixelsPerUnit_ = 0;
    int rasterCount_ = 0;
};

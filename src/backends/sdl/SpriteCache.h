#pragma once

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backends/sdl/PictureCache.h"
#include "backends/sdl/SoftwareBlender.h"
#include "platform/Vec2.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

/// Every sprite of assets/sprites as SVG bytes read once at start-up, rasterised at the pixel size
/// it is drawn at. Pictures are made on first use for the current screen and thrown away when the
/// screen size changes, so a resize re-rasterises sharply; a sprite drawn larger than its picture is
/// rasterised again at the larger size (rare: a pulsing pickup, a stretched panel), never smaller.
///
/// Pictures up to kMaxPackedSide pixels a side are packed into a few shared atlas textures of the
/// renderer (kAtlasSide wide, as tall as the screen's sprites need), each picture in its own rectangle with a
/// one-texel border that repeats its edge (so a filtered draw near the edge samples what a texture of its own
/// would give), so that consecutive draws of different sprites share a texture: a device's driver then
/// changes textures and starts batches far less often. Larger pictures (the backdrops) keep a texture of
/// their own.
///
/// Sprite names are "world/crate" and "ui/panel" (assets/sprites/world/crate.svg, ...).
/// Base sizes: world sprites at viewBox / 100 world units, UI sprites and the full-screen layers
/// (world/bg_far, bg_mid, bg_near, bad_overlay) at viewBox canvas units of a 1440-unit tall canvas:
/// a layer is one screen tall at its own aspect ratio, and repeats or is cropped sideways.
class SpriteCache {
public:
    struct Sprite {
        SDL_Texture* texture = nullptr;  // an atlas page or a texture of its own
        int x = 0;                       // where the picture lies in the texture, texels
        int y = 0;
        int width = 0;  // the picture's pixels
        int height = 0;
        Vec2 viewBox;  // the SVG's own size in its units
        /// The picture's alpha by tiles of kCoverageTile texels from (x, y), row by row: each tile
        /// Clear (every texel transparent), Opaque (every texel opaque) or Mixed. Kept for pictures
        /// large enough to be worth splitting (empty otherwise): a software renderer skips the
        /// clear tiles and copies the opaque ones without blending, which gives the same pixels.
        enum class Cover : uint8_t { Clear, Opaque, Mixed };
        std::vector<Cover> cover;
        int coverColumns = 0;
        int coverRows = 0;
        /// The picture's texels (width × height, row by row, in the texture's format), kept when
        /// SetKeepPixels is on so that a software renderer can blend them itself. Shared, so that
        /// a draw still waiting keeps the texels of a picture rasterised again meanwhile.
        std::shared_ptr<const SoftwareBlender::Image> pixels;
    };
    static constexpr int kCoverageTile = 32;
    /// Pictures with fewer texels than this keep no coverage (one blend is cheaper than splitting).
    static constexpr int kMinCoveredTexels = 128 * 128;
    static constexpr int kAtlasSide = 2048;
    static constexpr int kMaxPackedSide = 512;
    static_assert(kMaxPackedSide + 2 <= kAtlasSide / 2, "a packed picture fits the smallest page");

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
    /// The pixel format pictures are converted to before they become textures (0, the default:
    /// the rasteriser's own). A software renderer blends a picture in its screen's layout on SDL's
    /// fast paths and copies its opaque texels as plain memory, where another layout costs a
    /// conversion of every texel on every draw. Takes effect for pictures rasterised afterwards.
    void SetTextureFormat(uint32_t format) { textureFormat_ = format; }
    /// Whether pictures rasterised afterwards keep their texels in memory (Sprite::pixels) beside
    /// their texture. Off by default.
    void SetKeepPixels(bool on) { keepPixels_ = on; }
    bool keepsPixels() const { return keepPixels_; }
    /// Drops every texture (the renderer goes away).
    void ReleaseTextures();
    /// Starts rasterising the full-screen layers or UI sprites `names` (world sprites are sized by
    /// the camera) at their base size for a screen `screenHeight` pixels tall, on threads, while
    /// the caller goes on (starting SDL's video and opening the window takes as long): each large
    /// picture on a thread of its own (and through the picture cache), the small ones (icons,
    /// fewer than kMinCoveredTexels) one after another on one thread. The first Get of such a
    /// picture at that size takes it instead of rasterising it; at another size (a UI sprite the
    /// layout draws larger) the picture is dropped and rasterised then.
    /// `format` is the texture format the first draw is expected to want (SetTextureFormat's; 0:
    /// the rasteriser's own) and `keepPixels` whether it will keep the texels (SetKeepPixels'):
    /// the threads convert to it, measure the coverage and copy the texels as well, so that the
    /// first draw only makes the texture. A draw that wants another format converts then.
    void RasteriseAhead(const std::vector<std::string>& names, int screenHeight, uint32_t format = 0,
                        bool keepPixels = false);
    /// Where the layers RasteriseAhead makes are kept between runs ("" : nowhere, the default):
    /// a layer found there for its bytes and size is read instead of rasterised, and one
    /// rasterised is kept there for the next start.
    void SetPictureCache(std::string folder) { pictures_ = PictureCache(std::move(folder)); }

    /// Number of rasterisations so far (benchmarks and tests watch it stays flat).
    int rasterCount() const { return rasterCount_; }
    /// Number of pictures the first draw took from RasteriseAhead instead of rasterising.
    int aheadTaken() const { return aheadTaken_; }
    /// Atlas textures made for the current renderer and screen.
    int atlasPages() const { return static_cast<int>(pages_.size()); }
    static bool IsFullScreenLayer(std::string_view name);
    /// The height of the atlas pages made for a screen `screenHeight` pixels tall (they are
    /// kAtlasSide wide): half of kAtlasSide or all of it, as the sprites drawn there need.
    static int AtlasPageHeight(int screenHeight);

private:
    struct Entry {
        std::string bytes;
        Vec2 viewBox;
        Sprite sprite;
        bool packed = false;  // the texture is an atlas page, not the sprite's own
        bool failed = false;
    };
    /// An atlas texture filled shelf by shelf: rows of rectangles, left to right.
    struct Page {
        SDL_Texture* texture = nullptr;
        uint32_t format = 0;  // the pictures' own pixel format, so that blending is what it was
        int height = 0;       // kAtlasSide wide, AtlasPageHeight tall
        int shelfX = 0;       // where the next rectangle of the current shelf goes
        int shelfY = 0;
        int shelfHeight = 0;
    };
    /// Copies `surface` into an atlas page with its repeated border; false when no page can take it
    /// (the caller then makes the picture a texture of its own).
    bool Pack(SDL_Surface* surface, Sprite& sprite);
    /// Retires the sprite's own texture (an atlas page stays): it is destroyed at the next
    /// BeginFrame or ReleaseTextures, as draws of this frame that still wait may use it.
    void DropOwnTextures(Entry& e);
    void DestroyRetired();
    /// Fills the sprite's coverage tiles from the rasterised picture.
    static void MeasureCoverage(SDL_Surface* surface, Sprite& sprite);
    /// Keeps a copy of the rasterised picture's texels in `sprite` (when keepPixels_ is on).
    void KeepPixels(SDL_Surface* surface, Sprite& sprite) const;
    float BaseScale(std::string_view name) const;
    /// Rasterises into a texture of about `w` × `h` pixels, the picture's proportions kept (SDL_image
    /// may make one side a pixel off). No picture is ever rasterised stretched.
    bool Rasterise(const std::string& name, Entry& e, int w, int h);

    /// What a thread of RasteriseAhead made: the picture, and a line for the log when the
    /// picture cache could not be read or written.
    struct AheadPicture {
        SDL_Surface* surface = nullptr;
        std::string problem;
        bool measured = false;  // `coverage` holds the surface's coverage tiles
        Sprite coverage;
        std::shared_ptr<const SoftwareBlender::Image> pixels;  // the surface's texels, when asked for
    };
    /// A picture rasterised ahead (RasteriseAhead): its size and the thread's result.
    struct Ahead {
        int width = 0;
        int height = 0;
        std::future<AheadPicture> picture;
    };
    /// The picture rasterised ahead for `name` at `w` × `h`; its surface is nullptr when there is
    /// none, or one of another size.
    AheadPicture TakeAhead(const std::string& name, int w, int h);
    /// What a thread of RasteriseAhead does for one picture (`cache` disabled: not kept).
    static AheadPicture MakeAhead(const std::string& name, const std::string& bytes, int w, int h,
                                  uint32_t format, bool keepPixels, const PictureCache& cache);

    std::map<std::string, Entry, std::less<>> svgs_;
    std::map<std::string, Ahead, std::less<>> ahead_;
    // The threads that make several small pictures of ahead_ one after another (declared after
    // svgs_, whose bytes they read: they end first).
    std::vector<std::future<void>> aheadBatches_;
    std::vector<std::string> missingLogged_;
    std::vector<Page> pages_;
    SDL_Renderer* renderer_ = nullptr;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    float pixelsPerUnit_ = 0;
    int rasterCount_ = 0;
    int aheadTaken_ = 0;
    std::vector<SDL_Texture*> retired_;
    uint32_t textureFormat_ = 0;  // SDL_PixelFormatEnum; 0: the rasteriser's own
    bool keepPixels_ = false;
    PictureCache pictures_;
};

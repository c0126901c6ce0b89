#pragma once

#include <SDL_blendmode.h>
#include <SDL_rect.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "backends/sdl/BandWorkers.h"
#include "backends/sdl/RuntimeTextureCache.h"
#include "backends/sdl/SoftwareBlender.h"
#include "backends/sdl/SpriteCache.h"
#include "backends/sdl/TextCache.h"
#include "platform/Color.h"
#include "platform/Rect.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
class Camera;
class Image;
class MeshRenderer;
class RawImage;
class SceneObject;
class SpriteRenderer;
class Text;

/// Draws the scene from the platform registries into any SDL_Renderer (a window's, or a software
/// renderer on a surface for screenshots): first the world through Camera::main() (sprite and mesh
/// renderers by sorting order, ties in creation order), then the rain, then every canvas's UI in
/// hierarchy order. Canvases with a negative sortingOrder are backdrops: they draw before the world
/// (the parallax city is a canvas of full-screen raw images behind the road). It keeps its own
/// sprite and text textures; it loads no file while drawing.
///
/// Everything but rotated sprites, the rain and radial fills is drawn as SDL copies placed on whole
/// pixels, at the texture's own size when the drawn size is within a pixel of it: SDL's software
/// renderer copies those without scaling, many times faster than its scaled blend. Where it knows
/// the software renderer's screen (a window's surface, or the one given to SetSoftwareTarget), the
/// sprites and the rain are drawn by SoftwareBlender instead: the same pixels, several at a time.
/// Those draws wait until SDL draws over the rows they touch (or the frame ends), and are then
/// blended band of rows by band of rows, the bands shared among a few threads (BandWorkers).
class SdlRenderer {
public:
    /// What the last frame drew (tests and benchmarks read it).
    struct Stats {
        int sprites = 0;  // world sprites and meshes drawn
        int rainDrops = 0;
        int graphics = 0;       // UI images, raw images and labels drawn
        int64_t ownPixels = 0;  // pixels drawn by the renderer's own blender (software renderer)
        int bandHands = 1;      // the most threads the own blender's bands were shared among
        /// What a player would see as broken, one line each: a label whose drawn text leaves its
        /// box or covers an icon beside it, a label under a button of another element drawn over
        /// it, a full-screen picture drawn at another aspect ratio than its own.
        std::vector<std::string> problems;
    };

    SdlRenderer();

    /// Reads every sprite under `assetsRoot`/sprites and opens the fonts in `assetsRoot`/fonts.
    /// Missing pieces are logged and skipped; the renderer still draws what it has.
    void LoadAssets(const std::string& assetsRoot);

    /// The surface `renderer`, a software renderer made by SDL_CreateSoftwareRenderer, draws into
    /// (SDL does not tell): with it, copies of whole pictures are blended by the renderer itself.
    /// Holds until ReleaseTextures (before the renderer or the surface goes) or the next call.
    void SetSoftwareTarget(SDL_Renderer* renderer, SDL_Surface* surface);

    /// Clears and draws one frame into `renderer`, whose output is `width` × `height` pixels.
    /// `deltaTime` (seconds) moves the rain. The caller presents.
    void Render(SDL_Renderer* renderer, int width, int height, float deltaTime);

    SpriteCache& sprites() { return sprites_; }
    TextCache& texts() { return texts_; }
    RuntimeTextureCache& runtimeTextures() { return runtime_; }
    const Stats& stats() const { return stats_; }
    /// Drops the textures made for the current SDL_Renderer (before destroying it), and forgets the
    /// software target.
    void ReleaseTextures();
    /// Whether a software renderer leaves out what opaque pictures drawn later cover (the clear
    /// and the parts of the backdrop's layers behind nearer ones). On by default; off, every
    /// picture is drawn whole (tests compare the two).
    void SetSkipHidden(bool on) { skipHidden_ = on; }
    /// How many threads (the caller's included) a software renderer blends a frame's bands of rows
    /// with; 0 (the default) picks the machine's cores, at most BandWorkers::kMaxHands. The
    /// picture is the same with any number (tests compare them). Takes effect at the next frame.
    void SetBandHands(int hands) { bandHands_ = hands; }

    static constexpr Color kClearColor = Color::Hex(0x0b1026);

private:
    struct WorldItem {
        int order = 0;
        const SpriteRenderer* sprite = nullptr;
        const MeshRenderer* mesh = nullptr;
    };
    struct Drop {
        float x = 0, y = 0;  // fraction of the screen
        float speed = 0;     // screen heights per second
        float length = 1;    // factor on the drop sprite's length
    };

    void DrawWorld(const Camera& camera);
    void DrawWorldQuad(const SceneObject& object, const std::string& sprite, Color color, float sizeX,
                       float sizeY, bool flipX, const Camera& camera);
    /// A mesh showing a runtime texture, placed as DrawWorldQuad places a sprite.
    void DrawWorldTexture(const SceneObject& object, SDL_Texture* texture, Color color, float sizeX,
                          float sizeY, const Camera& camera);
    void DrawRain(float intensity, float deltaTime);
    /// The UI objects of the backdrop canvases (negative sortingOrder), or of all the others.
    void DrawUi(bool backdrop);
    void DrawImage(const Image& image, const Rect& rect);
    void DrawRawImage(const RawImage& raw, const Rect& rect);
    void DrawText(const Text& text, const SceneObject& object);
    /// The pixel size a best-fit label is drawn at in a box of boxW × boxH pixels (logs once a
    /// label that does not fit even at its smallest size).
    int FitSize(const Text& text, const std::string& shown, float boxW, float boxH, int wrap, float sf,
                TextCache::Align align);
    /// Adds a problem for every drawn label that covers an image beside it (a sibling object).
    void CheckLabelsAgainstIcons();
    /// A button drawn over a label it does not hold hides the text (a window's full-screen shade or
    /// backdrop in between makes the label background, not a fault).
    void CheckButtonsOverLabels();
    /// A rectangle of a sprite's picture (or, without one, flat) with coordinates u0..u1, v0..v1 (v
    /// down) over the picture, drawn as a copy of whole texels on whole pixels (see Snapped in the
    /// .cpp).
    void DrawQuad(const SpriteCache::Sprite* picture, const Rect& dst, float u0, float v0, float u1, float v1,
                  Color color);
    /// Copies `src` of a sprite's texture to `dst`. In a software renderer an unscaled copy of a
    /// picture with coverage tiles is split by them: clear tiles are skipped and opaque ones copied
    /// without blending (same pixels, a fraction of the work for the large layers and overlays; the
    /// pictures are in the screen's format, so an opaque piece is a plain copy of memory).
    void CopyPicture(const SpriteCache::Sprite& picture, const SDL_Rect& src, const SDL_FRect& dst);
    void DrawRadial(const SpriteCache::Sprite* picture, const Rect& dst, float endAngle, Color color);
    /// Draws `src` of `texture` at `dst` with the texture's current modulation and blend mode. In a
    /// software renderer the copies wait, from the start of the frame up to its first other kind of
    /// draw, so that what an opaque piece of whole pixels (`wholePixels`, drawn unblended) covers
    /// is not drawn under it: Flush() draws them.
    /// `texels`, when not null, are the texture's own in memory, for the renderer's own blender.
    struct Texels;
    void Copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, bool wholePixels,
              const Texels* texels);
    /// Before any draw that SDL makes into the screen: settles the waiting copies and draws what
    /// the renderer's own blender holds, so that everything lands in the order it was drawn.
    void Flush();
    /// Settles the waiting copies (and the clear, where they leave the screen uncovered): SDL draws
    /// its share of them, the renderer's own blender queues the rest.
    void SettlePending();
    /// The parts of `area` (screen pixels) that no opaque waiting copy from index `after` on covers,
    /// as rectangles into `out`.
    void Visible(const SDL_Rect& area, size_t after, std::vector<SDL_Rect>& out);
    /// A texture's colour and alpha modulation.
    struct Modulation {
        uint8_t r = 255, g = 255, b = 255, a = 255;
        bool operator==(const Modulation&) const = default;
    };
    /// A texture's texels in memory: `image` holds the texture's rectangle at (x, y).
    struct Texels {
        std::shared_ptr<const SoftwareBlender::Image> image;
        int x = 0, y = 0;
    };
    static Texels TexelsOf(const SpriteCache::Sprite& picture);
    /// Finds the screen this frame's own blending draws into (screen_), if any.
    void FindScreen(SDL_Renderer* renderer, int width, int height);
    /// Draws `src` of the texture whose texels are `texels` at `dst` with the renderer's own
    /// blender, as SDL would with that modulation and blend mode. False (nothing drawn) where it
    /// cannot: no screen known, a scaled copy, a copy off whole pixels, another blend mode.
    /// The draw waits in ownJobs_ for RunOwnJobs (at the next draw SDL makes, or the frame's end).
    bool DrawOwn(const Texels& texels, const SDL_Rect& src, const SDL_FRect& dst, Modulation mod,
                 SDL_BlendMode blend);
    /// Draws the waiting own draws in order, band of rows by band of rows: each band of the screen
    /// stays in the processor's cache while every layer is blended onto it, where drawing layer
    /// after layer would carry the whole screen to memory and back for each. The bands are shared
    /// among the band workers; each band is drawn whole by one of them, its draws in order.
    void RunOwnJobs();
    /// Before a draw SDL makes at `dst`: the waiting draws in the bands it touches (the others
    /// keep waiting, so that a label does not make the whole screen go to memory and back).
    void RunOwnJobsUnder(const SDL_FRect& dst);
    /// The waiting draws in the bands across rows top .. bottom that are not drawn yet.
    void RunOwnJobs(int top, int bottom);
    struct OwnJob {
        // Held until drawn: the picture may be rasterised again before the jobs run.
        std::shared_ptr<const SoftwareBlender::Image> image;
        SDL_Rect src{};  // in the image
        int x = 0, y = 0;
        SoftwareBlender::Mode mode = SoftwareBlender::Mode::Blend;
        SoftwareBlender::Modulation mod;
        bool clipped = false;
        SDL_Rect clip{};
    };
    std::vector<OwnJob> ownJobs_;
    // Bands of kBandRows rows from the screen's top: band b is drawn up to ownJobs_[bandDone_[b]].
    std::vector<uint32_t> bandDone_;
    std::vector<int> bandsToDo_;  // RunOwnJobs's scratch
    static constexpr int kBandRows = 16;
    /// Below this many pixels in the waiting draws, waking the workers costs more than it saves.
    static constexpr int64_t kSharedPixels = 64 * 1024;
    int bandHands_ = 0;                     // SetBandHands's
    std::unique_ptr<BandWorkers> workers_;  // made at the first frame the renderer blends itself
    int workersAskedFor_ = 0;               // the hands workers_ was made for
    struct alignas(64) Tally {              // a cache line each: the workers never share one
        int64_t pixels = 0;
    };
    std::array<Tally, BandWorkers::kMaxHands> tallies_{};
    /// In a software renderer, modulating costs several times a plain blend per texel. A large
    /// picture drawn with the same modulation as in the frame before is drawn from a copy tinted
    /// once (the magnet's faded zone); one whose tint still changes (a fade) is drawn modulated.
    /// Returns the copy (the picture at 0, 0), or nullptr to draw the picture itself.
    SDL_Texture* TintedPicture(const SpriteCache::Sprite& picture, Modulation tint);
    void ReleaseTinted();
    /// Drops the copies of pictures not drawn in this frame.
    void DropIdleTinted();

    SpriteCache sprites_;
    RuntimeTextureCache runtime_;
    TextCache texts_;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Renderer* inspected_ = nullptr;  // the renderer `software_` was found for
    bool software_ = false;              // SDL's software renderer: every pixel costs CPU time
    uint32_t pictureFormat_ = 0;         // the pixel format of the textures this renderer makes
    struct CoverRun {
        int from = 0, to = 0;  // texels across the picture
        bool opaque = false;
        bool operator==(const CoverRun&) const = default;
    };
    std::vector<CoverRun> runs_, openRuns_;  // CopyPicture's scratch, kept to spare allocations
    struct Tinted {
        const SpriteCache::Sprite* picture = nullptr;
        Modulation tint;
        SDL_Texture* copy = nullptr;  // made at the second frame in a row with this tint
        int64_t lastFrame = 0;        // frame_ when it was last drawn
    };
    struct Pending {
        SDL_Texture* texture = nullptr;
        SDL_Rect src{};
        SDL_FRect dst{};
        Modulation mod;
        SDL_BlendMode blend{};
        bool wholePixels = false;
        bool opaque = false;  // whole pixels copied unblended: hides what is under it
        Texels texels;        // empty: drawn by SDL
    };
    bool skipHidden_ = true;
    SDL_Renderer* targetRenderer_ = nullptr;  // SetSoftwareTarget's
    SDL_Surface* targetSurface_ = nullptr;
    bool ownBlending_ = false;            // this frame's copies of known texels go to the blender
    SoftwareBlender::Screen screen_;      // where they go
    int laneOfRed_ = 2, laneOfBlue_ = 0;  // the screen's channel order (ARGB or ABGR)
    bool clearPending_ = false;           // the clear waits with the copies (software renderer)
    std::vector<Pending> pending_;
    std::vector<SDL_Rect> visible_, over_;  // Flush's and Visible's scratch
    std::vector<int> cuts_;
    std::vector<std::pair<int, int>> spans_;
    static constexpr size_t kMaxTinted = 8;  // pictures followed at once (a copy is a whole picture)
    std::vector<Tinted> tinted_;
    int tintedRasters_ = -1;  // the sprite cache's rasterCount() the copies were made at
    int64_t frame_ = 0;       // frames rendered
    int width_ = 0;
    int height_ = 0;
    float pixelsPerUnit_ = 0;
    Stats stats_;
    std::vector<WorldItem> world_;
    std::vector<SceneObject*> ui_;
    std::vector<Drop> drops_;
    struct Drawn {
        const SceneObject* object = nullptr;
        Rect rect;    // screen pixels
        int seq = 0;  // place in this frame's UI drawing order
    };
    int drawSeq_ = 0;
    std::vector<int> shades_;         // seq of this frame's full-screen pictures and shades
    std::vector<Drawn> drawnImages_;  // this frame's UI images and labels, for the overlap check
    std::vector<Drawn> drawnTexts_;
    std::map<std::string, int> fitSizes_;  // best-fit answers by label content and box
    std::set<std::string> unfitLogged_;
    std::minstd_rand rainRandom_;  // the rain's own numbers: drawing never moves the game's Random
    // The drop sprite turned kDropAngle once, at each of kStreakLengths lengths side by side in one
    // texture, for this renderer and scale: turning 260 drops every frame is the software
    // renderer's dearest work, copying them is cheap, and all the rain shares one texture.
    bool MakeStreaks(const SpriteCache::Sprite& drop);
    void ReleaseStreaks();
    static constexpr int kStreakLengths = 13;
    SDL_Texture* streaks_ = nullptr;
    SDL_Renderer* streaksRenderer_ = nullptr;
    SDL_Texture* streaksDrop_ = nullptr;  // the drop texture they were made from
    float streaksScale_ = 0;
    Texels streakTexels_;  // the streaks read back, for the software renderer's own blending
    int streakCellW_ = 0, streakCellH_ = 0;
};

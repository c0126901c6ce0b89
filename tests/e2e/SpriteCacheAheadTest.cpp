// The backdrop's layers rasterised ahead, on threads of their own while the window opens: the
// first draw takes the very picture it would have rasterised itself, and a screen of another
// size than the one foreseen rasterises afresh instead of showing a picture of the wrong size.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "backends/sdl/SpriteCache.h"

namespace {

// A full-screen layer (2560 x 1440 canvas units) with a gradient, a soft circle and windows.
const char* kLayer =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="2560" height="1440" viewBox="0 0 2560 1440">
<defs><linearGradient id="g" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="1440">
<stop offset="0" stop-color="#0b1026"/><stop offset="1" stop-color="#232a5c"/></linearGradient></defs>
<rect x="0" y="0" width="2560" height="1440" fill="url(#g)"/>
<circle cx="700" cy="400" r="180" fill="#ffd27a" opacity="0.4"/>
<path d="M100 900h40v60h-40zM200 900h40v60h-40z" fill="#ffd27a" opacity="0.62"/>
</svg>)svg";

/// The layer's pixels as drawn at the screen's size from `cache`.
std::vector<uint8_t> Drawn(SpriteCache& cache, int screenW, int screenH) {
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, screenW, screenH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
    std::vector<uint8_t> pixels;
    cache.BeginFrame(renderer, screenW, screenH, 64);
    if (const SpriteCache::Sprite* layer = cache.Get("world/bg_far")) {
        EXPECT_EQ(layer->height, screenH) << "a layer is one screen tall";
        SDL_Rect src{layer->x, layer->y, layer->width, layer->height};
        SDL_RenderCopy(renderer, layer->texture, &src, nullptr);
        SDL_RenderPresent(renderer);
        const auto* bytes = static_cast<const uint8_t*>(screen->pixels);
        pixels.assign(bytes, bytes + static_cast<size_t>(screen->pitch) * screenH);
    } else {
        ADD_FAILURE() << "the layer was not drawn";
    }
    cache.ReleaseTextures();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(screen);
    return pixels;
}

TEST(SpriteCacheAhead, TheFirstDrawTakesTheSamePictureOrRasterisesAfreshForAnotherScreen) {
    struct Case {
        const char* what;
        int foreseenHeight;
        int screenW, screenH;
        int taken;
    };
    const Case cases[] = {
        {"the foreseen screen", 720, 1280, 720, 1},
        {"a window that opened larger (a high-density display)", 720, 2560, 1440, 0},
        {"a smaller one", 720, 640, 360, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteCache plain, ahead;
        plain.AddSvg("world/bg_far", kLayer);
        ahead.AddSvg("world/bg_far", kLayer);
        ahead.AddSvg("ui/panel", kLayer);
        // A picture made ahead that is never drawn is no draw's (and "world/none" is no sprite).
        ahead.RasteriseAhead({"world/bg_far", "ui/panel", "world/none"}, c.foreseenHeight);
        const std::vector<uint8_t> expected = Drawn(plain, c.screenW, c.screenH);
        const std::vector<uint8_t> got = Drawn(ahead, c.screenW, c.screenH);
        EXPECT_EQ(ahead.aheadTaken(), c.taken);
        EXPECT_EQ(ahead.rasterCount(), 1);
        ASSERT_EQ(got.size(), expected.size());
        EXPECT_TRUE(std::memcmp(got.data(), expected.data(), got.size()) == 0) << "not the same picture";
    }
}

// A cache that goes away (a window that could not open) or replaces the bytes before the first
// draw waits for the threads and frees their pictures (the sanitizer build checks for leaks).
TEST(SpriteCacheAhead, PicturesMadeAheadAndNeverDrawnAreFreed) {
    {
        SpriteCache cache;
        cache.AddSvg("world/bg_far", kLayer);
        cache.RasteriseAhead({"world/bg_far"}, 720);
    }
    SpriteCache cache;
    cache.AddSvg("world/bg_far", kLayer);
    cache.RasteriseAhead({"world/bg_far"}, 720);
    cache.AddSvg("world/bg_far", kLayer);
    EXPECT_EQ(Drawn(cache, 1280, 720).empty(), false);
    EXPECT_EQ(cache.aheadTaken(), 0) << "the picture of the replaced bytes was dropped";
}

}  // namespace

// The threads also convert the layer to the format the first draw is expected to want, measure
// its coverage tiles and copy its texels: the first draw then gets the picture and tiles it would have made
// itself, and one that wants another format converts the picture as before.
TEST(SpriteCacheAhead, ConvertedAheadOrNotTheFirstDrawGetsThePictureAndTilesItWouldMake) {
    struct Case {
        const char* what;
        uint32_t aheadFormat;  // RasteriseAhead's
        uint32_t drawFormat;   // SetTextureFormat's
    };
    const Case cases[] = {
        {"the expected format", SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ARGB8888},
        {"another than expected", SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888},
        {"none expected", 0, SDL_PIXELFORMAT_ARGB8888},
        {"the rasteriser's own", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteCache plain, ahead;
        plain.AddSvg("world/bg_far", kLayer);
        ahead.AddSvg("world/bg_far", kLayer);
        plain.SetTextureFormat(c.drawFormat);
        ahead.SetTextureFormat(c.drawFormat);
        plain.SetKeepPixels(true);
        ahead.SetKeepPixels(true);
        ahead.RasteriseAhead({"world/bg_far"}, 720, c.aheadFormat, true);
        std::vector<SpriteCache::Sprite::Cover> tiles[2];
        std::vector<uint32_t> texels[2];  // the texels kept for the software renderer's own blending
        std::vector<uint8_t> pixels[2];
        SpriteCache* caches[2] = {&plain, &ahead};
        for (int i = 0; i < 2; ++i) {
            SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
            caches[i]->BeginFrame(renderer, 1280, 720, 64);
            const SpriteCache::Sprite* layer = caches[i]->Get("world/bg_far");
            ASSERT_NE(layer, nullptr);
            tiles[i] = layer->cover;
            if (layer->pixels) texels[i] = layer->pixels->texels;
            SDL_Rect src{layer->x, layer->y, layer->width, layer->height};
            SDL_RenderCopy(renderer, layer->texture, &src, nullptr);
            SDL_RenderPresent(renderer);
            const auto* bytes = static_cast<const uint8_t*>(screen->pixels);
            pixels[i].assign(bytes, bytes + static_cast<size_t>(screen->pitch) * 720);
            caches[i]->ReleaseTextures();
            SDL_DestroyRenderer(renderer);
            SDL_FreeSurface(screen);
        }
        EXPECT_EQ(ahead.aheadTaken(), 1);
        EXPECT_FALSE(tiles[1].empty()) << "a full-screen layer keeps its coverage tiles";
        EXPECT_TRUE(tiles[0] == tiles[1]) << "other coverage tiles";
        EXPECT_EQ(texels[1].empty(), c.drawFormat == 0) << "texels are kept in the texture's format only";
        EXPECT_TRUE(texels[0] == texels[1]) << "other texels kept";
        EXPECT_TRUE(pixels[0] == pixels[1]) << "not the same picture";
    }
}

// Icons are made one after another on one shared thread: each first draw takes its own picture,
// texel for texel what it would have rasterised itself, and those never drawn are freed.
TEST(SpriteCacheAhead, IconsMadeTogetherAheadAreEachTheirOwnPicture) {
    const std::string icons[] = {
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 128 128"><circle cx="64" cy="64" r="50" fill="#ffd27a"/></svg>)svg",
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 128 96"><path d="M10 10h100v60z" fill="#5ad1ff"/></svg>)svg",
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64"><rect x="8" y="8" width="40" height="20" fill="#e04040"/></svg>)svg",
    };
    const char* names[] = {"ui/coin", "ui/wedge", "ui/unused"};
    SpriteCache plain, ahead;
    for (SpriteCache* cache : {&plain, &ahead}) {
        for (int i = 0; i < 3; ++i) cache->AddSvg(names[i], icons[i]);
        cache->SetTextureFormat(SDL_PIXELFORMAT_ARGB8888);
        cache->SetKeepPixels(true);
    }
    ahead.RasteriseAhead({"ui/coin", "ui/wedge", "ui/unused"}, 720, SDL_PIXELFORMAT_ARGB8888, true);
    std::vector<uint32_t> texels[2][2];
    SpriteCache* caches[2] = {&plain, &ahead};
    for (int c = 0; c < 2; ++c) {
        SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
        caches[c]->BeginFrame(renderer, 1280, 720, 64);
        for (int i = 0; i < 2; ++i) {
            const SpriteCache::Sprite* icon = caches[c]->Get(names[i]);
            ASSERT_NE(icon, nullptr);
            ASSERT_NE(icon->pixels, nullptr);
            texels[c][i] = icon->pixels->texels;
        }
        caches[c]->ReleaseTextures();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(screen);
    }
    EXPECT_EQ(ahead.aheadTaken(), 2);
    EXPECT_EQ(ahead.rasterCount(), 2);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(texels[1][i], texels[0][i]) << names[i];
    EXPECT_NE(texels[1][0], texels[1][1]) << "each icon its own picture";
}

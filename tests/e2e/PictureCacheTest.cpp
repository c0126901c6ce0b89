// The backdrop's layers kept between starts: a start finds the picture an earlier one kept and
// draws it without rasterising; a file that is short, damaged, of another game or of other bytes
// is never drawn (the layer is rasterised afresh, the same picture as with no cache at all, and
// the file replaced); a folder that cannot be written costs only the keeping.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "backends/sdl/PictureCache.h"
#include "backends/sdl/SpriteCache.h"
#include "tests/core/TempDir.h"

namespace fs = std::filesystem;

namespace {

const char* kLayer =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="2560" height="1440" viewBox="0 0 2560 1440">
<defs><radialGradient id="g" gradientUnits="userSpaceOnUse" cx="900" cy="500" r="700">
<stop offset="0" stop-color="#3a4680"/><stop offset="1" stop-color="#0b1026"/></radialGradient></defs>
<rect x="0" y="0" width="2560" height="1440" fill="url(#g)"/>
<circle cx="700" cy="400" r="180" fill="#ffd27a" opacity="0.4"/>
</svg>)svg";
constexpr int kW = 320, kH = 180;  // the layer's base size on a screen 180 pixels tall

/// The layer's pixels as the first frame on a 320 x 180 screen draws them, and how the cache
/// made them (taken from a thread, rasterised in all).
struct Drawn {
    std::vector<uint8_t> pixels;
    int taken = 0;
    int rasterised = 0;
};

Drawn Draw(const std::string& cacheFolder, const std::string& svg = kLayer) {
    SpriteCache cache;
    cache.AddSvg("world/bg_far", svg);
    cache.SetPictureCache(cacheFolder);
    cache.RasteriseAhead({"world/bg_far"}, kH);
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
    Drawn out;
    cache.BeginFrame(renderer, kW, kH, 18);
    if (const SpriteCache::Sprite* layer = cache.Get("world/bg_far")) {
        SDL_Rect src{layer->x, layer->y, layer->width, layer->height};
        SDL_RenderCopy(renderer, layer->texture, &src, nullptr);
        SDL_RenderPresent(renderer);
        const auto* bytes = static_cast<const uint8_t*>(screen->pixels);
        out.pixels.assign(bytes, bytes + static_cast<size_t>(screen->pitch) * kH);
    } else {
        ADD_FAILURE() << "the layer was not drawn";
    }
    out.taken = cache.aheadTaken();
    out.rasterised = cache.rasterCount();
    cache.ReleaseTextures();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(screen);
    return out;
}

std::vector<fs::path> Files(const std::string& folder) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) out.push_back(e.path());
    return out;
}

TEST(PictureCache, ASecondStartDrawsThePictureTheFirstKept) {
    TempDir dir;
    const std::string folder = dir / "pictures";
    const Drawn plain = Draw("");
    const Drawn first = Draw(folder);
    ASSERT_EQ(Files(folder).size(), 1u) << "the first start keeps the layer";
    EXPECT_EQ(first.pixels, plain.pixels);

    // What the folder holds is what is drawn: a picture kept there under the layer's key (all red
    // here) is shown, so the second start did not rasterise the SVG.
    PictureCache pictures(folder);
    SDL_Surface* red = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_FillRect(red, nullptr, SDL_MapRGBA(red->format, 255, 0, 0, 255));
    ASSERT_TRUE(pictures.Store("world/bg_far", kLayer, kW, kH, red));
    SDL_FreeSurface(red);
    const Drawn second = Draw(folder);
    EXPECT_EQ(second.taken, 1);
    ASSERT_FALSE(second.pixels.empty());
    uint32_t px = 0;
    std::memcpy(&px, second.pixels.data() + (kH / 2 * kW + kW / 2) * 4, 4);
    EXPECT_EQ(px, 0xffff0000u) << "the kept picture (ARGB red) is drawn";

    // Other bytes (an updated picture) are another key: rasterised, and the old file replaced.
    std::string changed = kLayer;
    changed.replace(changed.find("#ffd27a"), 7, "#7affd2");
    const Drawn updated = Draw(folder, changed);
    EXPECT_NE(updated.pixels, plain.pixels);
    const auto files = Files(folder);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].string(), pictures.PathFor("world/bg_far", changed, kW, kH));
}

TEST(PictureCache, AFileThatDoesNotMatchIsRasterisedAfreshAndReplaced) {
    struct Case {
        const char* what;
        void (*damage)(const std::string& path);
    };
    const Case cases[] = {
        {"cut short", [](const std::string& p) { fs::resize_file(p, fs::file_size(p) - 100); }},
        {"a pixel changed",
         [](const std::string& p) {
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(static_cast<std::streamoff>(fs::file_size(p) / 2));
             f.put('\x5a');
         }},
        {"another game's file",
         [](const std::string& p) {
             std::ofstream(p, std::ios::binary) << "PNG" << std::string(40 + kW * kH * 4 - 3, '\0');
         }},
        {"empty", [](const std::string& p) { std::ofstream(p, std::ios::binary | std::ios::trunc); }},
    };
    const Drawn plain = Draw("");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string folder = dir / "pictures";
        Draw(folder);
        const std::string path = PictureCache(folder).PathFor("world/bg_far", kLayer, kW, kH);
        ASSERT_TRUE(fs::exists(path));
        c.damage(path);
        std::string problem;
        EXPECT_EQ(PictureCache(folder).Load("world/bg_far", kLayer, kW, kH, &problem), nullptr);
        EXPECT_NE(problem.find(path), std::string::npos) << problem;
        EXPECT_FALSE(fs::exists(path)) << "a file that cannot be used is removed";
        Draw(folder);  // a good file again, damaged the same way for the start below
        c.damage(path);
        const Drawn again = Draw(folder);
        EXPECT_EQ(again.pixels, plain.pixels) << "never a damaged picture on screen";
        SDL_Surface* good = PictureCache(folder).Load("world/bg_far", kLayer, kW, kH);
        EXPECT_NE(good, nullptr) << "a good file again";
        SDL_FreeSurface(good);
    }
}

TEST(PictureCache, AFolderThatCannotBeWrittenCostsOnlyTheKeeping) {
    TempDir dir;
    std::ofstream(dir / "pictures") << "a file where the folder would be";
    std::string problem;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ABGR8888);
    EXPECT_FALSE(PictureCache(dir / "pictures").Store("world/bg_far", kLayer, kW, kH, s, &problem));
    SDL_FreeSurface(s);
    EXPECT_NE(problem.find(dir / "pictures"), std::string::npos) << problem;
    EXPECT_EQ(Draw(dir / "pictures").pixels, Draw("").pixels);
}

}  // namespace

// The renderer's own blender against SDL's software renderer: for every case (blended or copied,
// unmodulated, faded, tinted, both; placed inside the screen or cut at each edge or by a clip;
// widths that are not a multiple of the vector width) the pixels must be exactly SDL's.
#include <SDL.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "backends/sdl/SoftwareBlender.h"

namespace {
constexpr int kScreenW = 64, kScreenH = 48;
constexpr int kPictureW = 83, kPictureH = 61;  // larger than the screen, odd sizes

// Texels with long clear and opaque stretches (runs of their own), short ones (inside mixed
// runs), every alpha in between, and colour under alpha 0.
std::vector<Uint32> PictureTexels() {
    // A fixed seed gives the same texels on every run, so a failure can be repeated.
    std::mt19937 random(11);
    std::vector<Uint32> texels(static_cast<size_t>(kPictureW * kPictureH));
    for (int y = 0; y < kPictureH; ++y)
        for (int x = 0; x < kPictureW; ++x) {
            Uint32 colour = random() & 0xffffffu;
            Uint32 alpha = random() & 0xffu;
            // Rows 4, 9, 14 and so on keep random alpha throughout. In the others, columns 0 to 19
            // are clear, 27 to 44 opaque, and 50 to 52 clear on odd rows and opaque on even ones;
            // the columns between stay random.
            if (y % 5 != 4) {  // every fifth row all mixed
                if (x < 20)
                    alpha = 0;
                else if (x >= 27 && x < 45)
                    alpha = 255;
                else if (x >= 50 && x < 53)
                    alpha = y % 2 ? 0 : 255;  // too short for a run of its own
            }
            // Alpha sits in the top byte, which is its place in both ARGB8888 and ABGR8888, so the
            // same texels serve every picture format below.
            texels[static_cast<size_t>(y * kPictureW + x)] = alpha << 24 | colour;
        }
    return texels;
}

// src is in picture texels; x and y are where its top left corner lands on the screen, before any
// cutting. There is no scaling.
struct Case {
    const char* what;
    SDL_Rect src;
    int x, y;
};
// The whole picture at -9, -6 reaches column 73 and row 54, past all four edges of the 64 × 48
// screen. Width 13 from column 15 takes five clear texels, seven mixed and one opaque on most
// rows. At the right, x is 43, so 21 of the 40 columns remain.
const Case kPlaces[] = {
    {"whole, cut at every edge", {0, 0, kPictureW, kPictureH}, -9, -6},
    {"inside", {3, 2, 41, 17}, 10, 12},
    {"one texel", {30, 3, 1, 1}, 5, 5},
    {"width 13 across the runs", {15, 0, 13, 9}, 20, 30},
    {"cut at the left", {0, 0, 40, 20}, -7, 4},
    {"cut at the right", {10, 10, 40, 20}, kScreenW - 21, 4},
    {"cut at the top", {5, 5, 30, 30}, 8, -11},
    {"cut at the bottom", {5, 5, 30, 30}, 8, kScreenH - 13},
    {"wholly off the screen", {0, 0, 10, 10}, kScreenW + 2, 3},
};

struct Look {
    const char* what;
    SDL_BlendMode blend;
    Uint8 r, g, b, a;
};
// A value of 255 leaves a channel unchanged; 153 scales alpha to 0.6 and 204 to 0.8.
const Look kLooks[] = {
    {"blended", SDL_BLENDMODE_BLEND, 255, 255, 255, 255},
    {"faded", SDL_BLENDMODE_BLEND, 255, 255, 255, 153},
    {"tinted", SDL_BLENDMODE_BLEND, 255, 128, 64, 255},
    {"tinted and faded", SDL_BLENDMODE_BLEND, 200, 100, 50, 204},
    {"faded out", SDL_BLENDMODE_BLEND, 255, 255, 255, 0},
    {"copied", SDL_BLENDMODE_NONE, 255, 255, 255, 255},
    {"copied tinted", SDL_BLENDMODE_NONE, 90, 255, 180, 255},
};

struct Formats {
    const char* what;
    Uint32 picture, screen;
    Uint32 compared;  // the bits of a pixel SDL gives a meaning
};
// XRGB has no alpha, so its top byte is masked out of the comparison; the other two formats are
// compared on all 32 bits.
const Formats kFormats[] = {
    {"ARGB onto ARGB", SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ARGB8888, 0xffffffffu},
    {"ARGB onto XRGB", SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_XRGB8888, 0x00ffffffu},
    {"ABGR onto ABGR", SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ABGR8888, 0xffffffffu},
};
}  // namespace

// Each case draws the same picture twice over the same starting screen, once through SDL and once
// through the blender, then compares pixel by pixel. That makes 3 formats × 7 looks × 2 clip
// states × 9 places = 378 cases for each vector width.
TEST(SoftwareBlender, DrawsExactlyWhatSdlsSoftwareRendererDraws) {
    const std::vector<Uint32> texels = PictureTexels();
    std::mt19937 random(5);
    std::vector<Uint32> screenStart(static_cast<size_t>(kScreenW * kScreenH));
    // All 32 bits are random, so the screen's own alpha varies too.
    for (Uint32& p : screenStart) p = random();
    const auto image = SoftwareBlender::Image::Make(texels.data(), kPictureW * 4, kPictureW, kPictureH);
    // More runs than the 61 rows means at least one row was split; otherwise the handling of
    // separate runs could go untested.
    ASSERT_GT(image->runs.size(), static_cast<size_t>(kPictureH)) << "rows split into runs";
    // The vectors every processor of the family has, and the widest this one has.
    for (bool wide : {false, true}) {
        const bool wideUsed = SoftwareBlender::UseWideVectors(wide);
        // Without wider vectors, a second pass would repeat the first.
        if (wide && !wideUsed) break;
        for (const Formats& f : kFormats) {
            // This surface borrows the texels instead of copying them, so the vector has to
            // outlive it. The cast is needed because SDL takes a non-const pointer.
            SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(
                const_cast<Uint32*>(texels.data()), kPictureW, kPictureH, 32, kPictureW * 4, f.picture);
            SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, kScreenW, kScreenH, 32, f.screen);
            ASSERT_TRUE(picture && screen) << SDL_GetError();
            SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
            ASSERT_NE(renderer, nullptr) << SDL_GetError();
            SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
            ASSERT_NE(texture, nullptr) << SDL_GetError();
            Uint32 textureFormat = 0;
            SDL_QueryTexture(texture, &textureFormat, nullptr, nullptr, nullptr);
            // SDL may pick another format for a texture than the surface had. A conversion would
            // make this a comparison of different work.
            ASSERT_EQ(textureFormat, f.picture);
            const bool redLow = f.picture == SDL_PIXELFORMAT_ABGR8888;
            for (const Look& look : kLooks) {
                for (bool clipped : {false, true}) {
                    for (const Case& c : kPlaces) {
                        SCOPED_TRACE(std::string(wideUsed ? "wide, " : "") + f.what + ", " + look.what +
                                     ", " + c.what + (clipped ? ", clipped" : ""));
                        // The clip keeps columns 6 to 42 and rows 4 to 32. Clipped, the single
                        // texel at column 5, the right-hand case from column 43 and the bottom one
                        // from row 35 must leave the screen untouched.
                        const SDL_Rect clip{6, 4, 37, 29};
                        // SDL's pixels.
                        std::copy(screenStart.begin(), screenStart.end(),
                                  static_cast<Uint32*>(screen->pixels));
                        // These settings stay on the texture and renderer between cases, so each
                        // case sets all of them, and a null clip removes the previous one.
                        SDL_SetTextureBlendMode(texture, look.blend);
                        SDL_SetTextureColorMod(texture, look.r, look.g, look.b);
                        SDL_SetTextureAlphaMod(texture, look.a);
                        SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
                        const SDL_Rect dst{c.x, c.y, c.src.w, c.src.h};
                        ASSERT_EQ(SDL_RenderCopy(renderer, texture, &c.src, &dst), 0) << SDL_GetError();
                        // SDL may queue draw commands, so the surface is read after the flush.
                        SDL_RenderFlush(renderer);
                        const auto* sdl = static_cast<const Uint32*>(screen->pixels);
                        // The blender's.
                        std::vector<Uint32> own = screenStart;
                        SoftwareBlender::Modulation mod;
                        // Lanes run from the lowest byte up. The tint 255, 128, 64 becomes {64,
                        // 128, 255, 255} for ARGB and {255, 128, 64, 255} for ABGR.
                        mod.lanes = {redLow ? look.r : look.b, look.g, redLow ? look.b : look.r, look.a};
                        SoftwareBlender::Draw(image->View(), c.src,
                                              {own.data(), kScreenW, kScreenW, kScreenH}, c.x, c.y,
                                              look.blend == SDL_BLENDMODE_NONE ? SoftwareBlender::Mode::Copy
                                                                               : SoftwareBlender::Mode::Blend,
                                              mod, clipped ? &clip : nullptr);
                        // first records the index of the first mismatch, as differ is still 0 at
                        // that moment. The flat index works because a screen row is 64 * 4 bytes
                        // without padding; index 130 is reported as 2,2.
                        int differ = 0, first = -1;
                        for (int i = 0; i < kScreenW * kScreenH; ++i)
                            if (((sdl[i] ^ own[static_cast<size_t>(i)]) & f.compared) != 0 && differ++ == 0)
                                first = i;
                        EXPECT_EQ(differ, 0)
                            << "first at " << first % kScreenW << "," << first / kScreenW << ": SDL "
                            << std::hex << (first >= 0 ? sdl[first] : 0) << ", own "
                            << (first >= 0 ? own[static_cast<size_t>(first)] : 0);
                    }
                }
            }
            // The texture goes before its renderer, and the renderer before the surface it draws
            // into.
            SDL_DestroyTexture(texture);
            SDL_DestroyRenderer(renderer);
            SDL_FreeSurface(screen);
            SDL_FreeSurface(picture);
        }
    }
    // The vector choice is not tied to an object in this test, so it is set back to wide for
    // whatever runs next.
    SoftwareBlender::UseWideVectors(true);
}

// Runtime textures through the SDL renderer: a raw image shows the texture's pixels, and the
// texture is uploaded again only after its writer applied a change.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "backends/sdl/SdlRenderer.h"
#include "platform/RuntimeTexture.h"
#include "tests/e2e/SdlTestScene.h"

namespace {

struct RuntimeTextureTest : ::testing::Test, SdlTestScene {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SdlRenderer drawer;
    RuntimeTextureTest() { drawer.LoadAssets(assets.path()); }
    ~RuntimeTextureTest() override {
        drawer.ReleaseTextures();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void Draw() { drawer.Render(renderer, kWidth, kHeight, 1.0f / 60.0f); }
    Pixel At(int x, int y) { return PixelAt(surface, x, y); }
};

void Paint(RuntimeTexture& t, int x, uint8_t r, uint8_t g, uint8_t b) {
    uint8_t* p = t.pixels().data() + x * t.BytesPerPixel();
    p[0] = r;
    p[1] = g;
    p[2] = b;
    if (t.format() == RuntimeTexture::Format::RGBA32) p[3] = 255;
}

TEST_F(RuntimeTextureTest, ShowsThePixelsAndUploadsOnlyAfterAChange) {
    // The strip (200 x 100 pixels around (240, 360)) shows a two-texel texture in each format.
    for (auto format : {RuntimeTexture::Format::RGB24, RuntimeTexture::Format::RGBA32}) {
        auto texture = std::make_shared<RuntimeTexture>(2, 1, format);
        Paint(*texture, 0, 0, 255, 0);
        Paint(*texture, 1, 255, 0, 255);
        texture->Apply();
        strip->runtimeTexture = texture;
        strip->uvRect = {0, 0, 1, 1};
        const int64_t before = drawer.runtimeTextures().uploads();
        Draw();
        EXPECT_EQ(At(190, 360), (Pixel{0, 255, 0}));
        EXPECT_EQ(At(290, 360), (Pixel{255, 0, 255}));
        Draw();
        Draw();
        EXPECT_EQ(drawer.runtimeTextures().uploads(), before + 1);  // unchanged: no upload

        Paint(*texture, 0, 0, 0, 255);  // written but not applied yet: still the old picture
        Draw();
        EXPECT_EQ(At(190, 360), (Pixel{0, 255, 0}));
        texture->Apply();
        Draw();
        EXPECT_EQ(At(190, 360), (Pixel{0, 0, 255}));
        EXPECT_EQ(drawer.runtimeTextures().uploads(), before + 2);

        texture->Reset(4, 2, format);  // a new size: black (RGBA32: transparent) until painted
        Draw();
        EXPECT_EQ(At(190, 360),
                  format == RuntimeTexture::Format::RGB24 ? (Pixel{0, 0, 0}) : (Pixel{11, 16, 38}));
    }
}

}  // namespace

// Image files, crops, scaled copies and sprites, and the framed screenshot, through the SDL
// backend's decoder, scaler and screen reader.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "backends/sdl/SdlImageDecoder.h"
#include "backends/sdl/SdlScreenReader.h"
#include "backends/sdl/SdlTextureScaler.h"
#include "media/ImageEditor.h"
#include "media/ScreenshotCapture.h"
#include "platform/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/core/TempDir.h"
#include "tests/engine/EngineFixture.h"
#include "tests/media/LogLines.h"

namespace {

// Compares single pixels with values known beforehand after loading, cropping, scaling and
// capturing. Media installs the decoder and the scaler as current services and removes them when
// the test ends; the crop and screenshot tests do without it. Textures store their top row first,
// while crop corners count from the bottom, so Coordinates and At both flip the row and the tests
// can speak in bottom-up positions. The screenshot test draws its own screen in a software
// renderer and compares what is read back from under the frame.
struct Media {
    SdlImageDecoder decoder;
    SdlTextureScaler scaler;
    Media() {
        ImageDecoder::SetCurrent(&decoder);
        TextureScaler::SetCurrent(&scaler);
    }
    ~Media() {
        ImageDecoder::SetCurrent(nullptr);
        TextureScaler::SetCurrent(nullptr);
    }
};

/// An RGBA32 texture whose pixel at (x, y counted from the bottom) is (x, y, 7, 255).
std::shared_ptr<RuntimeTexture> Coordinates(int w, int h) {
    auto t = std::make_shared<RuntimeTexture>(w, h, RuntimeTexture::Format::RGBA32);
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x) {
            // Steps down by RowBytes rather than by width times four, so the offset stays right
            // whatever the row length is.
            uint8_t* p =
                t->pixels().data() + static_cast<size_t>(row) * t->RowBytes() + static_cast<size_t>(x) * 4;
            p[0] = static_cast<uint8_t>(x);
            // Turns the stored row into a height from the bottom: with h = 100, row 0 holds 99 and
            // row 99 holds 0. Sides up to 256 keep every coordinate distinct within a byte.
            p[1] = static_cast<uint8_t>(h - 1 - row);
            p[2] = 7;
            p[3] = 255;
        }
    t->Apply();
    return t;
}

/// Colour of a texel counted from the bottom-left, as bytes.
std::array<int, 3> At(const RuntimeTexture& t, int x, int yFromBottom) {
    // The same flip in reverse: in a texture 50 high, y = 49 from the bottom is stored row 0.
    Color c = t.GetPixel(x, t.height() - 1 - yFromBottom);
    // Rounds instead of truncating, because a byte divided by 255 and multiplied back can land
    // just under its value, and 109 would turn into 108.
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255))};
}

TEST(ImageEditor, LoadsAnImageFileAndMakesACentredSprite) {
    Media media;
    TempDir dir;
    const std::string path = dir.path() + "/photo.png";
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 300, 200, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 200, 30, 255));
    const SDL_Rect corner{0, 0, 1, 1};  // the upper-left texel
    // SDL_FillRect writes the colour without blending, so the alpha of 128 is stored as it is.
    // This one texel shows both that alpha survives the load and that (0, 0) is the upper-left
    // corner.
    SDL_FillRect(s, &corner, SDL_MapRGBA(s->format, 250, 0, 0, 128));
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);

    auto rgba = ImageEditor::LoadPNG(path);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->format(), RuntimeTexture::Format::RGBA32);
    EXPECT_EQ(rgba->width(), 300);
    EXPECT_EQ(rgba->height(), 200);
    EXPECT_NEAR(rgba->GetPixel(0, 0).a, 128 / 255.0f, 1e-3);
    EXPECT_NEAR(rgba->GetPixel(5, 5).g, 200 / 255.0f, 1e-3);
    auto rgb = ImageEditor::LoadPNG24(path);
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(rgb->format(), RuntimeTexture::Format::RGB24);
    // Three bytes per pixel with no padding between rows, 180000 in all.
    EXPECT_EQ(rgb->pixels().size(), 300u * 200u * 3u);

    // One sprite is made from the loaded texture and one directly from the path; both must cover
    // the whole image with the pivot in its middle.
    for (auto sprite : {ImageEditor::Texture2DToSprite(rgba), ImageEditor::ReadDynamicImage(path)}) {
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->rect, (Rect{0, 0, 300, 200}));
        EXPECT_EQ(sprite->pivot, Vec2(0.5f, 0.5f));
        EXPECT_EQ(sprite->size(), Vec2(300, 200));
        EXPECT_EQ(sprite->texture->width(), 300);
    }
}

TEST(ImageEditor, AMissingOrBrokenFileGivesNone) {
    Media media;
    TempDir dir;
    const std::string missing = dir.path() + "/nothing.png";
    {
        LogLines log;
        EXPECT_EQ(ImageEditor::LoadPNG(missing), nullptr);
        EXPECT_EQ(ImageEditor::LoadPNG24(missing), nullptr);
        // A missing file is an ordinary answer for the two plain loaders, so they log nothing;
        // ReadDynamicImage below does report it.
        EXPECT_TRUE(log.lines.empty());
    }
    {
        LogLines log;
        EXPECT_EQ(ImageEditor::ReadDynamicImage(missing), nullptr);
        ASSERT_EQ(log.lines.size(), 2u);
        EXPECT_NE(log.lines[0].find(missing), std::string::npos) << log.lines[0];
        EXPECT_EQ(log.lines[1], "<color=#999900>Error reading image file from path: </color>" + missing);
    }
    const std::string broken = dir.path() + "/broken.png";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the load reads it.
    std::ofstream(broken) << "not an image";
    EXPECT_EQ(ImageEditor::LoadPNG(broken), nullptr);
    LogLines log;
    EXPECT_EQ(ImageEditor::ReadDynamicImage(broken), nullptr);
    ASSERT_FALSE(log.lines.empty());
    // Only the last line is fixed here, since the lines logged before it for a broken file are
    // left open.
    EXPECT_EQ(log.lines.back(), "<color=#999900>Error reading image file from path: </color>" + broken);
}

TEST(ImageEditor, CropsTheBlockBetweenTheCorners) {
    auto source = Coordinates(200, 100);
    // The size is the difference of the corners: 110 - 10 = 100 wide and 70 - 20 = 50 high.
    auto crop = ImageEditor::CropTexture(source, IntVector2(10, 20), IntVector2(110, 70));
    ASSERT_NE(crop, nullptr);
    EXPECT_EQ(crop->width(), 100);
    EXPECT_EQ(crop->height(), 50);
    EXPECT_EQ(crop->format(), RuntimeTexture::Format::RGB24);
    EXPECT_EQ(At(*crop, 0, 0), (std::array<int, 3>{10, 20, 7}));     // lower-left = start
    // The last texel is start plus size minus one, 10 + 99 = 109 and 20 + 49 = 69, so the end
    // corner itself is not part of the crop.
    EXPECT_EQ(At(*crop, 99, 49), (std::array<int, 3>{109, 69, 7}));  // upper-right, end exclusive
    EXPECT_EQ(At(*crop, 40, 10), (std::array<int, 3>{50, 30, 7}));
    // Because the end is exclusive, it may equal the source's width and height.
    EXPECT_EQ(ImageEditor::CropTexture(source, {0, 0}, {200, 100})->height(), 100);  // the whole source

    struct Case {
        IntVector2 start, end;
    };
    // Each case breaks one rule: a negative x, a negative y, x past 200, y past 100, an end left
    // of the start, and a width of zero. Each must give null and exactly one log line.
    for (Case c : {Case{{-1, 0}, {10, 10}}, Case{{0, -1}, {10, 10}}, Case{{150, 0}, {201, 10}},
                   Case{{0, 90}, {10, 101}}, Case{{50, 50}, {10, 60}}, Case{{10, 10}, {10, 20}}}) {
        LogLines log;
        EXPECT_EQ(ImageEditor::CropTexture(source, c.start, c.end), nullptr) << c.start.x << "," << c.start.y;
        EXPECT_EQ(log.lines.size(), 1u);
    }
}

TEST(ImageEditor, ScalesThroughTheRenderer) {
    Media media;
    // Quadrants: lower-left red, lower-right green, upper-left blue, upper-right white.
    auto source = std::make_shared<RuntimeTexture>(128, 64, RuntimeTexture::Format::RGB24);
    for (int row = 0; row < 64; ++row)
        for (int x = 0; x < 128; ++x) {
            // Rows are stored from the top, so the first 32 of the 64 are the upper half.
            const bool upper = row < 32, right = x >= 64;
            uint8_t* p = source->pixels().data() + static_cast<size_t>(row) * source->RowBytes() + x * 3;
            // Red is set in the lower-left and upper-right quadrants; together with green on the
            // right and blue above, the upper-right one becomes white.
            p[0] = static_cast<uint8_t>((!upper && !right) || (upper && right) ? 255 : 0);
            p[1] = static_cast<uint8_t>(right ? 255 : 0);
            p[2] = static_cast<uint8_t>(upper ? 255 : 0);
        }
    // Exactly half of each side, so every result texel covers a 2 by 2 block inside a single
    // quadrant. No colours mix at the borders, which is why the loop below can demand exact
    // values.
    auto scaled = ImageEditor::ResizeInternet(source, 64, 32);
    ASSERT_NE(scaled, nullptr);
    EXPECT_NE(scaled, source);
    EXPECT_EQ(scaled->width(), 64);
    EXPECT_EQ(scaled->height(), 32);
    EXPECT_EQ(scaled->format(), RuntimeTexture::Format::RGBA32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            // Here y counts from the bottom, so the upper half begins at 16, the reverse of the
            // row test used to fill the source.
            const bool upper = y >= 16, right = x >= 32;
            const std::array<int, 3> want{(!upper && !right) || (upper && right) ? 255 : 0, right ? 255 : 0,
                                          upper ? 255 : 0};
            ASSERT_EQ(At(*scaled, x, y), want) << x << "," << y;
        }
    EXPECT_EQ(source->width(), 128) << "the source is left as it was";

    // Unlike ResizeInternet, this changes the texture it is given and returns the same pointer.
    // The format stays RGB24, hence 16 * 8 * 3 = 384 bytes.
    auto same = ImageEditor::Resize(source, 16, 8);
    EXPECT_EQ(same, source);
    EXPECT_EQ(source->width(), 16);
    EXPECT_EQ(source->pixels().size(), 16u * 8u * 3u);
}

TEST(ScreenshotCapture, ReadsTheScreenUnderTheFrame) {
    EngineFixture f;
    f.device.SetScreenSize(800, 600);
    SceneObject* root = SceneObject::Create("Canvas");
    root->AddScript<Canvas>()->referenceResolution = {800, 600};  // one unit = one pixel
    // Centred on the 800 by 600 screen, the photo covers x 200..600 and y 150..450. The mask is
    // its child, and its centre lies 50 to the right, at x = 450.
    SceneObject* photo = RectTransform::CreateAnchored("Photo", root, {0.5f, 0.5f}, {0, 0}, {400, 300});
    SceneObject* mask = RectTransform::CreateAnchored("Mask", photo, {0.5f, 0.5f}, {50, 0}, {200, 100});
    auto* capture = root->AddScript<ScreenshotCapture>();
    capture->_photo = photo->GetScript<RectTransform>();
    capture->_mask = mask->GetScript<RectTransform>();
    // Runs a frame after the scene is wired and before any area is asked for.
    f.Step();

    // The frame lies at x 350..550, y 250..350 on the screen (y down); it is drawn red on blue.
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    SDL_SetRenderDrawColor(renderer, 0, 0, 255, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawColor(renderer, 255, 0, 0, 255);
    const SDL_Rect frame{350, 250, 200, 100};
    SDL_RenderFillRect(renderer, &frame);
    SdlScreenReader reader;
    ScreenReader::SetCurrent(&reader);
    // The reader is installed but has no renderer yet, and the capture must answer with null.
    EXPECT_EQ(capture->GetTexture(), nullptr) << "nothing drawn yet";
    reader.SetRenderer(renderer);

    EXPECT_EQ(capture->GetSourceArea(), (Rect{350, 250, 200, 100}));
    auto shot = capture->GetTexture();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->width(), 200);
    EXPECT_EQ(shot->height(), 100);
    EXPECT_EQ(shot->format(), RuntimeTexture::Format::RGB24);
    // Every third pixel in both directions is enough, 34 rows of 67; a blue one would mean that
    // the area read reaches outside the frame.
    for (int y = 0; y < 100; y += 3)
        for (int x = 0; x < 200; x += 3)
            ASSERT_EQ(At(*shot, x, y), (std::array<int, 3>{255, 0, 0})) << x << "," << y;

    // A frame larger than the photo is cut to the photo's size; a scaled photo scales both.
    mask->GetScript<RectTransform>()->SetSize({600, 100});
    // The size is limited but the centre stays the mask's: 600 is cut to the photo's 400, and 450
    // - 200 gives x = 250, so the area does not line up with the photo's own left edge at 200.
    EXPECT_EQ(capture->GetSourceArea(), (Rect{250, 250, 400, 100}));
    photo->SetLocalScale({0.5f, 0.5f, 1});
    // Half of the limited area from before: 400 by 100 becomes 200 by 50.
    const Rect half = capture->GetSourceArea();
    EXPECT_EQ(half.width, 200);
    EXPECT_EQ(half.height, 50);

    // The reader is a local, so it is withdrawn before it goes away. The renderer is destroyed
    // before the surface it draws on.
    ScreenReader::SetCurrent(nullptr);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(screen);
}

}  // namespace

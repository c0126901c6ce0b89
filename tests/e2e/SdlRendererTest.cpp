// The renderer drawn into a software renderer on a surface, as headless screenshots do: every
// kind of world and UI object lands where a player expects it, in the right order and colour.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "backends/sdl/SdlRenderer.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/TermTable.h"
#include "platform/world2d/RainEffect.h"
#include "tests/e2e/SdlTestScene.h"

namespace {
constexpr Pixel kBackground{11, 16, 38};
constexpr Pixel kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0};
constexpr Pixel kWhite{255, 255, 255}, kCyan{0, 255, 255}, kMagenta{255, 0, 255}, kOrange{255, 128, 0};

bool Near(Pixel a, Pixel b) {
    return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
}

struct Offscreen : SdlTestScene {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SdlRenderer drawer;

    Offscreen() {
        drawer.LoadAssets(assets.path());
        Resize(kWidth, kHeight);
    }
    ~Offscreen() { Free(); }
    void Free() {
        drawer.ReleaseTextures();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    void Resize(int w, int h) {
        Free();
        device.SetScreenSize(w, h);
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        drawer.SetSoftwareTarget(renderer, surface);
    }
    void Draw() {
        drawer.Render(renderer, surface->w, surface->h, 1.0f / 60.0f);
        SDL_RenderPresent(renderer);
        // NIGHTPAW_TEST_SHOTS=DIR keeps the frames to look at.
        if (const char* dir = std::getenv("NIGHTPAW_TEST_SHOTS"))
            IMG_SavePNG(surface, (std::string(dir) + "/" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png")
                                     .c_str());
    }
    Pixel At(int x, int y) { return PixelAt(surface, x, y); }
    // Bright pixels (a white label's glyphs) in a screen rectangle.
    int BrightIn(int x0, int y0, int x1, int y1, int* left = nullptr, int* right = nullptr) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                Pixel p = At(x, y);
                if (p.r > 200 && p.g > 200 && p.b > 200) {
                    ++n;
                    if (left && (*left < 0 || x < *left)) *left = x;
                    if (right && x > *right) *right = x;
                }
            }
        return n;
    }
};

struct SdlRendererTest : ::testing::Test, Offscreen {};
}  // namespace

TEST_F(SdlRendererTest, DrawsEachObjectWhereAPlayerExpectsIt) {
    Draw();
    struct Case {
        const char* what;
        int x, y;
        Pixel expected;
    } cases[] = {
        {"red alone", 170, 216, kRed},
        {"green sorts over red though created first", 244, 216, kGreen},
        {"green alone", 320, 216, kGreen},
        {"blue alone", 170, 504, kBlue},
        {"a tie goes to the later-created yellow", 244, 504, kYellow},
        {"the upright bar, near its top", 640, 120, kWhite},
        {"beside the upright bar", 680, 300, kBackground},
        {"flipX puts the blue half on the left", 890, 216, kBlue},
        {"flipX puts the red half on the right", 966, 216, kRed},
        {"parent scale doubles the child", 990, 432, kCyan},
        {"outside the doubled child", 1010, 432, kBackground},
        {"an inactive sprite is not drawn", 640, 446, kBackground},
        {"the top-left UI image", 100, 50, kMagenta},
        {"the bar's filled left half", 480, 160, kCyan},
        {"the bar's empty right half", 800, 160, kBackground},
        {"a quarter ring fills the top right", 690, 560, kOrange},
        {"a quarter ring leaves the top left", 590, 560, kBackground},
        {"a quarter ring leaves the bottom right", 690, 660, kBackground},
        {"the raw image starts half way into its texture (blue)", 180, 360, kBlue},
        {"and repeats it (red of the next copy)", 300, 360, kRed},
        {"the button", 1040, 560, kWhite},
    };
    for (const Case& c : cases)
        EXPECT_PRED2(Near, At(c.x, c.y), c.expected) << c.what << " at " << c.x << ", " << c.y;

    // The label: glyphs inside its rectangle (865..1215 × 40..120), starting at its left edge.
    int left = -1, right = -1;
    EXPECT_GT(BrightIn(865, 40, 1215, 120, &left, &right), 200);
    EXPECT_GE(left, 865);
    EXPECT_LE(left, 880) << "left-aligned text starts at the rectangle's left edge";
    EXPECT_LT(right, 1215);
    EXPECT_EQ(BrightIn(865, 121, 1215, 140), 0) << "nothing of the label below its rectangle";
}

TEST_F(SdlRendererTest, ColourAlphaAndFillChangesShowInTheNextFrame) {
    red->color = Color(1, 0, 0, 0.5f);
    green->SetEnabled(false);
    bar->SetFillAmount(1);
    label->align = Text::Align::Right;
    Draw();
    Pixel half = At(170, 216);  // half red over the dark background
    EXPECT_NEAR(half.r, (255 + 11) / 2, 3);
    EXPECT_NEAR(half.b, 38 / 2, 3);
    EXPECT_PRED2(Near, At(320, 216), kBackground) << "a disabled renderer is not drawn";
    EXPECT_PRED2(Near, At(800, 160), kCyan) << "a full bar";
    int left = -1, right = -1;
    BrightIn(865, 40, 1215, 120, &left, &right);
    EXPECT_GE(right, 1200) << "right-aligned text ends at the rectangle's right edge";
}

TEST_F(SdlRendererTest, RasterisesOncePerScreenSizeAndRendersALabelOnlyWhenItChanges) {
    Draw();
    int rasters = drawer.sprites().rasterCount();
    int texts = drawer.texts().renderCount();
    EXPECT_GT(rasters, 0);
    for (int i = 0; i < 5; ++i) {
        Step();
        Draw();
    }
    EXPECT_EQ(drawer.sprites().rasterCount(), rasters) << "no sprite rasterised again in steady frames";
    EXPECT_EQ(drawer.texts().renderCount(), texts) << "an unchanged label is not rendered again";

    label->SetText("NIGHTPAW 43");
    Draw();
    EXPECT_EQ(drawer.texts().renderCount(), texts + 1);

    // Another window size: every sprite is rasterised again for it and the scene still lands where
    // the camera and canvas put it (any aspect ratio).
    Resize(1000, 1000);
    Draw();
    EXPECT_GT(drawer.sprites().rasterCount(), rasters);
    Vec2 g = Camera::main()->WorldToScreen({-4.5f, 2}, 1000, 1000);
    EXPECT_PRED2(Near, At(static_cast<int>(g.x), static_cast<int>(g.y)), kGreen);
    EXPECT_PRED2(Near, At(40, 30), kMagenta) << "the corner image stays in the corner";
}

TEST_F(SdlRendererTest, RainFallsWithItsOwnRandomNumbers) {
    Draw();
    EXPECT_EQ(drawer.stats().rainDrops, 0) << "no rain effect, no drops";
    auto* rain = SceneObject::Create("Rain")->AddScript<RainEffect>();
    rain->SetIntensity(1);
    Step();
    Random::Seed(7);
    uint32_t expected = Random::Next();
    Random::Seed(7);
    Draw();
    Draw();
    EXPECT_GT(drawer.stats().rainDrops, 100);
    EXPECT_EQ(Random::Next(), expected) << "drawing the rain must not draw from the game's generator";
    rain->SetIntensity(0.25f);
    Draw();
    EXPECT_LT(drawer.stats().rainDrops, 100);
    EXPECT_GT(drawer.stats().rainDrops, 0);
}

TEST_F(SdlRendererTest, BackdropCanvasesDrawBehindTheWorldAndCanvasesStackBySortingOrder) {
    // Created after the HUD canvas, but a negative order puts it behind everything.
    SceneObject* back = SceneObject::Create("Backdrop");
    back->AddScript<Canvas>()->sortingOrder = -5;
    SceneObject* fill = SceneObject::Create("City", back);
    auto* rt = fill->AddScript<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    auto* city = fill->AddScript<Image>();
    city->color = Color(0.5f, 0.5f, 0.5f);  // no sprite: a flat colour
    // A second HUD-level canvas with a higher order covers the first one's corner image.
    SceneObject* front = SceneObject::Create("Front");
    front->AddScript<Canvas>()->sortingOrder = 3;
    SceneObject* patch = Rect(front, "Patch", {-1280 + 100, 720 - 50}, {200, 100});
    patch->AddScript<Image>()->color = Color(0, 0, 1);
    Step();
    Draw();
    EXPECT_PRED2(Near, At(800, 160), (Pixel{128, 128, 128})) << "the backdrop fills the empty screen";
    EXPECT_PRED2(Near, At(244, 216), kGreen) << "the world is drawn over the backdrop";
    EXPECT_PRED2(Near, At(480, 160), kCyan) << "the HUD over the world";
    EXPECT_PRED2(Near, At(50, 25), kBlue) << "the higher canvas over the lower one";
    EXPECT_PRED2(Near, At(150, 75), kMagenta) << "the lower canvas where the higher one has nothing";
}

// A label set to fit shrinks on one line into its box; one that cannot fit even at its smallest
// size is named once in the log (term and language) and reported as a problem of the frame, as is
// a plain label whose text runs out of its box.
TEST_F(SdlRendererTest, ALongCaptionShrinksIntoItsBoxAndOneThatCannotFitIsNamed) {
    std::string error;
    ASSERT_TRUE(TermTable::LoadFromText("Key,ru,en\ndouble,Удвоить за видео,Double it\n", "test", &error))
        << error;
    TermTable::SetLanguage(0);
    std::vector<std::string> lines;
    Log::SetListener([&](std::string_view, std::string_view line) { lines.emplace_back(line); });
    SceneObject* canvas = SceneObject::Create("FitCanvas");
    canvas->AddScript<Canvas>()->sortingOrder = 5;
    auto* caption = Rect(canvas, "Caption", {0, 200}, {600, 160})->AddScript<Text>();  // 300 x 80 px
    caption->fontSize = 120;
    caption->bestFit = true;
    caption->singleLine = true;
    caption->minFontSize = 20;
    caption->SetTerm("double");
    Step();
    Draw();
    EXPECT_TRUE(drawer.stats().problems.empty()) << drawer.stats().problems.front();
    int left = -1, right = -1;
    EXPECT_GT(BrightIn(0, 200, kWidth, 300, &left, &right), 100);
    EXPECT_GE(left, 490);  // the box spans x 490 .. 790 on this screen
    EXPECT_LE(right, 790);

    caption->minFontSize = 100;  // too large for the box
    for (int i = 0; i < 3; ++i) Draw();
    ASSERT_EQ(drawer.stats().problems.size(), 1u);
    EXPECT_NE(drawer.stats().problems[0].find("term 'double', ru"), std::string::npos)
        << drawer.stats().problems[0];
    int named = 0;
    for (const auto& line : lines) named += line.rfind("TEXT: label 'Caption' (term 'double', ru)", 0) == 0;
    EXPECT_EQ(named, 1);

    caption->bestFit = false;
    caption->singleLine = false;
    caption->fontSize = 100;  // wraps to two lines, taller than the box
    Draw();
    ASSERT_EQ(drawer.stats().problems.size(), 1u);
    EXPECT_NE(drawer.stats().problems[0].find("out of its box"), std::string::npos);
    Log::SetListener(nullptr);
    TermTable::SetLanguage(1);
}

// On a 20:9 screen a full-screen picture is drawn at its own shape: an enveloped image is cropped
// at the sides, a repeating layer repeats sideways; stretched to the screen, both are reported.
TEST_F(SdlRendererTest, FullScreenPicturesKeepTheirShapeOnAWideScreen) {
    Resize(2400, 1080);
    SceneObject* back = SceneObject::Create("Back");
    back->AddScript<Canvas>()->sortingOrder = -5;
    auto* sky = RectTransform::CreateStretched("Sky", back)->AddScript<Image>();
    sky->sprite = "ui/halves";  // 2:1, red left half, blue right half
    auto* layer = RectTransform::CreateStretched("Layer", back)->AddScript<RawImage>();
    layer->texture = "ui/halves";
    layer->color = Color::White(0);
    Step();
    Draw();
    ASSERT_EQ(drawer.stats().problems.size(), 1u);
    EXPECT_NE(drawer.stats().problems[0].find("picture 'ui/halves'"), std::string::npos);

    sky->envelopeAspect = true;
    Draw();
    EXPECT_TRUE(drawer.stats().problems.empty()) << drawer.stats().problems.front();
    // 2160 x 1080 would fit; enveloped it is 2400 x 1200, cropped: the halves meet mid-screen.
    EXPECT_TRUE(Near(At(1190, 540), kRed)) << At(1190, 540);
    EXPECT_TRUE(Near(At(1210, 540), kBlue)) << At(1210, 540);

    sky->color = Color::White(0);
    layer->color = Color::White(1);
    Draw();
    ASSERT_EQ(drawer.stats().problems.size(), 1u) << "stretched to the screen";
    layer->keepTextureAspect = true;
    Draw();
    EXPECT_TRUE(drawer.stats().problems.empty()) << drawer.stats().problems.front();
    // One tile is 2160 pixels wide at the screen's height; the next begins red again.
    EXPECT_TRUE(Near(At(1000, 540), kRed)) << At(1000, 540);
    EXPECT_TRUE(Near(At(1100, 540), kBlue)) << At(1100, 540);
    EXPECT_TRUE(Near(At(2200, 540), kRed)) << At(2200, 540);
}

// Small pictures share atlas textures, so consecutive draws of different sprites keep one texture;
// each still draws only its own picture: filtered up, its edges show its own colours, never the
// pictures packed beside it (the white square sits next to the red and blue halves). (The software
// renderer filters within the source rectangle; the repeated border is for GPU renderers, which
// sample across it.)
TEST_F(SdlRendererTest, SmallPicturesShareAnAtlasAndDrawOnlyThemselves) {
    // The halves a little larger than their picture (144 × 72 drawn 164 × 82, too little to
    // rasterise again), so the drawing filters right up to the picture's edges.
    Sprite("Big", {0, -1}, {2.28f, 1.14f}, Color(1, 1, 1), 200, "world/halves");
    Step();
    Draw();
    SpriteCache& cache = drawer.sprites();
    const SpriteCache::Sprite* solid = cache.Get("world/solid");
    const SpriteCache::Sprite* halves = cache.Get("world/halves");
    const SpriteCache::Sprite* uiSolid = cache.Get("ui/solid");
    ASSERT_TRUE(solid && halves && uiSolid);
    EXPECT_EQ(cache.atlasPages(), 1);
    EXPECT_EQ(solid->texture, uiSolid->texture) << "world and UI pictures share the page";
    EXPECT_EQ(halves->texture, solid->texture);
    bool apart = halves->x >= solid->x + solid->width || solid->x >= halves->x + halves->width ||
                 halves->y >= solid->y + solid->height || solid->y >= halves->y + halves->height;
    EXPECT_TRUE(apart) << "each picture has a rectangle of its own";

    // Drawn at x 558..722, y 391..473: white bleeding in from a neighbour would show as green in
    // the red and the blue.
    for (int y = 393; y <= 471; y += 6) {
        EXPECT_PRED2(Near, At(559, y), kRed) << "left edge at y " << y;
        EXPECT_PRED2(Near, At(721, y), kBlue) << "right edge at y " << y;
    }
    for (int x = 560; x <= 720; x += 5) {
        EXPECT_LE(At(x, 392).g, 3) << "top edge at x " << x;
        EXPECT_LE(At(x, 472).g, 3) << "bottom edge at x " << x;
    }

    // A picture larger than the atlas takes keeps a texture of its own.
    const SpriteCache::Sprite* huge = cache.Get("world/solid", 700, 700);
    ASSERT_NE(huge, nullptr);
    EXPECT_NE(huge->texture, halves->texture);
    EXPECT_EQ(huge->x, 0);
    EXPECT_GE(huge->width, 699);
}

// The software renderer draws a large picture piece by piece (clear tiles skipped, opaque ones
// copied unblended, the picture in the screen's format in the atlas or a texture of its own): over
// a busy frame, at full alpha, tinted and faded, the pixels must be exactly those of one blended
// copy of the whole picture.
TEST_F(SdlRendererTest, ALargePictureSplitByItsAlphaDrawsTheSamePixelsAsOneBlendedCopy) {
    auto svg = [](int w, int h) {
        auto n = [](int v) { return std::to_string(v); };
        // Clear on the left, an opaque gradient, a disc with soft edges across it, a half-clear band.
        return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + n(w) + "\" height=\"" + n(h) +
               "\" viewBox=\"0 0 " + n(w) + " " + n(h) + "\">" +
               "<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"#ff8000\"/>" +
               "<stop offset=\"1\" stop-color=\"#0080ff\"/></linearGradient></defs>" + "<rect x=\"" +
               n(w / 4) + "\" y=\"0\" width=\"" + n(w * 3 / 8) + "\" height=\"" + n(h) +
               "\" fill=\"url(#g)\"/>" + "<rect x=\"" + n(w * 5 / 8) + "\" y=\"" + n(h / 5) + "\" width=\"" +
               n(w * 3 / 8) + "\" height=\"" + n(h * 4 / 5) + "\" fill=\"#ffffff\" fill-opacity=\"0.5\"/>" +
               "<circle cx=\"" + n(w * 5 / 8) + "\" cy=\"" + n(h / 2) + "\" r=\"" + n(h * 3 / 10) +
               "\" fill=\"#20c040\"/></svg>";
    };
    // One in the atlas over the red and green squares, one too wide for it over the blue and yellow
    // ones (screen 136..712 x 414..486), both clear of the UI.
    struct Picture {
        const char* name;
        int w, h;  // viewBox: 100 units a world unit, 72 pixels a unit
        Vec2 at;
        SDL_Rect dst;
        bool ownTexture;
    } pictures[] = {{"world/patches", 400, 200, {-5.5f, 2}, {100, 144, 288, 144}, false},
                    {"world/band", 800, 100, {-3, -1.25f}, {136, 414, 576, 72}, true}};
    struct Tint {
        const char* what;
        Color color;
    } tints[] = {
        {"full alpha", Color(1, 1, 1)}, {"tinted", Color(1, 0.5f, 0.25f)}, {"faded", Color(1, 1, 1, 0.6f)}};
    // The scene's first frames still settle (the top-left corner changes): compare settled ones.
    for (int i = 0; i < 3; ++i) {
        Step();
        Draw();
    }
    for (const Picture& pic : pictures) {
        drawer.sprites().AddSvg(pic.name, svg(pic.w, pic.h));
        SpriteRenderer* sprite =
            Sprite(pic.name, pic.at, {pic.w / 100.0f, pic.h / 100.0f}, Color(1, 1, 1), 50, pic.name);
        for (const Tint& tint : tints) {
            SCOPED_TRACE(std::string(pic.name) + ", " + tint.what);
            sprite->color = tint.color;
            sprite->SetEnabled(false);
            Step();
            Draw();
            const SpriteCache::Sprite* p = drawer.sprites().Get(pic.name);
            ASSERT_NE(p, nullptr);
            ASSERT_EQ(p->width, pic.dst.w);
            ASSERT_EQ(p->height, pic.dst.h);
            EXPECT_EQ(p->x == 0 && p->y == 0, pic.ownTexture) << "atlas pictures sit inside a border";
            Uint32 format = 0;
            SDL_QueryTexture(p->texture, &format, nullptr, nullptr, nullptr);
            EXPECT_EQ(format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888)) << "in the screen's format";
            using Cover = SpriteCache::Sprite::Cover;
            for (Cover kind : {Cover::Clear, Cover::Opaque, Cover::Mixed})
                ASSERT_NE(std::count(p->cover.begin(), p->cover.end(), kind), 0) << "every kind of tile";
            // The reference: the frame without the picture, and the whole picture blended over it.
            auto channel = [](float v) { return static_cast<Uint8>(std::lround(v * 255)); };
            SDL_SetTextureColorMod(p->texture, channel(tint.color.r), channel(tint.color.g),
                                   channel(tint.color.b));
            SDL_SetTextureAlphaMod(p->texture, channel(tint.color.a));
            SDL_Rect src{p->x, p->y, p->width, p->height};
            SDL_RenderCopy(renderer, p->texture, &src, &pic.dst);
            SDL_RenderPresent(renderer);
            std::vector<Pixel> expected;
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) expected.push_back(At(x, y));

            sprite->SetEnabled(true);
            Step();
            Draw();
            int differ = 0, firstX = -1, firstY = -1;
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x)
                    if (At(x, y) != expected[static_cast<size_t>(y * kWidth + x)] && differ++ == 0) {
                        firstX = x;
                        firstY = y;
                    }
            EXPECT_EQ(differ, 0) << "first at " << firstX << "," << firstY;
        }
        sprite->SetEnabled(false);
    }
}

// A large picture drawn with the same tint frame after frame is drawn from a copy tinted once (in a
// software renderer modulating every texel is the dear part): each frame must still show the tint
// of that frame, within the two steps of rounding per channel the copy's blend may differ by, when
// the tint holds, when it changes and changes back, and when the picture itself is replaced.
TEST_F(SdlRendererTest, ASteadilyTintedPictureShowsTheTintOfEachFrame) {
    auto svg = [](const char* fill) {
        return std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"200\" ") +
               "viewBox=\"0 0 400 200\"><rect x=\"40\" y=\"0\" width=\"200\" height=\"200\" fill=\"" + fill +
               "\"/><circle cx=\"280\" cy=\"100\" r=\"90\" fill=\"#ffffff\" fill-opacity=\"0.5\"/></svg>";
    };
    for (int i = 0; i < 3; ++i) {
        Step();
        Draw();
    }
    drawer.sprites().AddSvg("world/tinted", svg("#ff8000"));
    SpriteRenderer* sprite = Sprite("Tinted", {-5.5f, 2}, {4, 2}, Color(1, 1, 1), 50, "world/tinted");
    auto frame = [&] {
        std::vector<Pixel> pixels;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) pixels.push_back(At(x, y));
        return pixels;
    };
    // The most a channel differs by between two frames.
    auto furthest = [](const std::vector<Pixel>& a, const std::vector<Pixel>& b) {
        int most = 0;
        for (size_t i = 0; i < a.size(); ++i)
            most = std::max(
                {most, std::abs(a[i].r - b[i].r), std::abs(a[i].g - b[i].g), std::abs(a[i].b - b[i].b)});
        return most;
    };
    const Color faded = Color::White(0.6f), tinted = Color(1, 0.5f, 0.25f, 0.8f);
    struct Stage {
        const char* what;
        Color color;
    } stages[] = {{"faded", faded}, {"tinted otherwise", tinted}, {"faded again", faded}};
    std::vector<std::vector<Pixel>> shown;  // each stage's first frame
    for (const Stage& s : stages) {
        SCOPED_TRACE(s.what);
        sprite->color = s.color;
        Step();
        Draw();
        shown.push_back(frame());
        if (shown.size() > 1) {
            EXPECT_GT(furthest(shown.back(), shown[shown.size() - 2]), 20) << "the new tint shows at once";
        }
        for (int i = 0; i < 3; ++i) {
            Step();
            Draw();
            EXPECT_LE(furthest(frame(), shown.back()), 2) << "frame " << i + 2 << " with the same tint";
        }
    }
    EXPECT_LE(furthest(shown[2], shown[0]), 2) << "faded again as at first";
    // The same name with another picture: the copy of the old one must not show.
    std::vector<Pixel> orange = frame();
    drawer.sprites().AddSvg("world/tinted", svg("#0040ff"));
    Step();
    Draw();
    const std::vector<Pixel> blue = frame();
    EXPECT_GT(furthest(blue, orange), 100);
    Step();
    Draw();
    EXPECT_LE(furthest(frame(), blue), 2) << "the replaced picture's second frame";
}

// The software renderer leaves out what opaque pieces drawn later cover: the clear under a
// full-screen sky, and the parts of a layer behind a nearer layer's opaque buildings, with the two
// layers scrolled to different offsets so that their tiles do not line up. The frame must be the
// same, pixel for pixel, as the one drawn with everything drawn whole; and where the backdrop
// leaves the screen uncovered the clear still shows.
TEST_F(SdlRendererTest, LayersHiddenUnderOpaqueOnesAreLeftOutWithoutChangingAPixel) {
    auto layer = [](const char* body) {
        return std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2560\" height=\"1440\" ") +
               "viewBox=\"0 0 2560 1440\">" + body + "</svg>";
    };
    drawer.sprites().AddSvg("world/bg_far", layer("<rect width=\"2560\" height=\"1440\" fill=\"#203060\"/>"
                                                  "<rect x=\"300\" y=\"200\" width=\"900\" height=\"500\" "
                                                  "fill=\"#806040\"/>"));
    // Buildings of several heights with soft tops, clear sky above them.
    drawer.sprites().AddSvg("world/bg_mid",
                            layer("<rect x=\"0\" y=\"700\" width=\"700\" height=\"740\" fill=\"#304050\"/>"
                                  "<rect x=\"900\" y=\"500\" width=\"500\" height=\"940\" fill=\"#405060\"/>"
                                  "<rect x=\"1600\" y=\"900\" width=\"960\" height=\"540\" fill=\"#506070\"/>"
                                  "<rect x=\"0\" y=\"660\" width=\"2560\" height=\"40\" fill=\"#ffffff\" "
                                  "fill-opacity=\"0.4\"/>"));
    SceneObject* back = SceneObject::Create("Backdrop");
    back->AddScript<Canvas>()->sortingOrder = -5;
    back->AddScript<RectTransform>();
    std::vector<RawImage*> layers;
    for (const char* name : {"world/bg_far", "world/bg_mid"}) {
        SceneObject* o = SceneObject::Create(name, back);
        auto* rt = o->AddScript<RectTransform>();
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {0, 0};
        auto* raw = o->AddScript<RawImage>();
        raw->texture = name;
        raw->keepTextureAspect = true;
        layers.push_back(raw);
    }
    auto frame = [&] {
        std::vector<Pixel> pixels;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) pixels.push_back(At(x, y));
        return pixels;
    };
    struct Case {
        const char* what;
        float farOffset, midOffset;  // texture widths the layers are scrolled by
        bool covered;                // whether the far layer covers the screen
    } cases[] = {{"lined up", 0, 0, true},
                 {"scrolled apart", 0.013f, 0.377f, true},
                 {"the far layer narrowed", 0.2f, 0.61f, false}};
    // The scene's first frames still settle (the top-left corner changes): compare settled ones.
    for (int i = 0; i < 3; ++i) {
        Step();
        Draw();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        layers[0]->uvRect = {c.farOffset, 0, c.covered ? 1.0f : 0.5f, 1};
        layers[0]->keepTextureAspect = c.covered;
        layers[1]->uvRect = {c.midOffset, 0, 1, 1};
        Step();
        drawer.SetSkipHidden(false);
        Draw();
        const std::vector<Pixel> whole = frame();
        drawer.SetSkipHidden(true);
        Draw();
        const std::vector<Pixel> skipped = frame();
        size_t differ = 0, first = 0;
        for (size_t i = 0; i < whole.size(); ++i)
            if (whole[i] != skipped[i] && differ++ == 0) first = i;
        EXPECT_EQ(differ, 0u) << "first at " << first % kWidth << "," << first / kWidth;
    }
}

// The renderer's own draws wait to be blended band by band, but a label is drawn by SDL: the
// pictures before it must land under it and the ones after it over it, whatever waits. (The
// halves drawn at their own size, 200 × 100 pixels, are blended by the renderer itself.)
TEST_F(SdlRendererTest, ALabelBetweenPicturesKeepsItsPlaceInTheDrawingOrder) {
    SceneObject* canvas = SceneObject::Create("Order");
    canvas->AddScript<Canvas>()->sortingOrder = 5;
    // Screen 540..740 × 360..460 under a white caption; 640..840 over it.
    Rect(canvas, "Under", {0, -100}, {400, 200})->AddScript<Image>()->sprite = "ui/halves";
    auto* caption = Rect(canvas, "Caption", {0, -100}, {400, 200})->AddScript<Text>();
    caption->text = "WWWWWWWW";
    caption->fontSize = 40;
    caption->bold = true;
    Rect(canvas, "Over", {200, -100}, {400, 200})->AddScript<Image>()->sprite = "ui/halves";
    Step();
    Draw();
    EXPECT_GT(BrightIn(545, 365, 640, 455), 100) << "the caption shows over the picture before it";
    EXPECT_EQ(BrightIn(641, 365, 740, 455), 0) << "the picture after the caption hides it";
    EXPECT_PRED2(Near, At(542, 362), kRed);
    EXPECT_PRED2(Near, At(738, 362), kRed);
    EXPECT_PRED2(Near, At(838, 362), kBlue);
}

// A frame's bands shared among several threads give the very frame one thread gives: each band
// is drawn whole by one thread, its layers in order (backdrop, world, rain, HUD; the rain crosses
// every band edge).
TEST_F(SdlRendererTest, BandsSharedAmongThreadsGiveTheFrameOneThreadGives) {
    SceneObject::Create("Rain")->AddScript<RainEffect>()->SetIntensity(1);
    // A screen-sized backdrop layer, partly see-through, over the clear.
    drawer.sprites().AddSvg("world/bg_far",
                            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2560\" height=\"1440\" "
                            "viewBox=\"0 0 2560 1440\"><rect width=\"2560\" height=\"1440\" fill=\"#4060a0\" "
                            "fill-opacity=\"0.6\"/><rect x=\"300\" y=\"500\" width=\"900\" height=\"700\" "
                            "fill=\"#806040\"/></svg>");
    SceneObject* back = SceneObject::Create("Backdrop");
    back->AddScript<Canvas>()->sortingOrder = -5;
    back->AddScript<RectTransform>();
    auto* rt = SceneObject::Create("Sky", back)->AddScript<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    auto* sky = rt->object().AddScript<RawImage>();
    sky->texture = "world/bg_far";
    sky->keepTextureAspect = true;
    // The scene's first frames still settle (the top-left corner changes): compare settled ones.
    for (int i = 0; i < 3; ++i) {
        Step();
        Draw();
    }
    auto frame = [&](int hands) {
        drawer.SetBandHands(hands);
        drawer.Render(renderer, kWidth, kHeight, 0);  // still rain: every frame the same
        SDL_RenderPresent(renderer);
        std::vector<Pixel> pixels;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) pixels.push_back(At(x, y));
        return pixels;
    };
    const std::vector<Pixel> one = frame(1);
    const int64_t ownPixels = drawer.stats().ownPixels;
    EXPECT_EQ(drawer.stats().bandHands, 1);
    EXPECT_GT(drawer.stats().rainDrops, 200);
    EXPECT_GT(ownPixels, kWidth * kHeight) << "the frame is blended by the renderer itself";
    for (int hands : {2, 3, 4}) {
        SCOPED_TRACE(hands);
        const std::vector<Pixel> shared = frame(hands);
        EXPECT_EQ(drawer.stats().bandHands, hands) << "the frame's bands were shared";
        EXPECT_EQ(drawer.stats().ownPixels, ownPixels);
        size_t differ = 0, first = 0;
        for (size_t i = 0; i < one.size(); ++i)
            if (one[i] != shared[i] && differ++ == 0) first = i;
        EXPECT_EQ(differ, 0u) << "first at " << first % kWidth << "," << first / kWidth;
    }
}

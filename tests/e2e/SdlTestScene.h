/*
 * Builds a scene whose pixels can be predicted by arithmetic, and reads pixels back for
 * comparison. The constructor sets the screen size, writes the art to a temporary folder, points
 * the asset root there, builds the objects and runs one step, in that order, because the objects
 * name art that has to be on disk first. The asset root is shared with code outside the scene, so
 * it is saved on construction and put back on destruction. The pointers kept by the scene let a
 * test change an object after that first step.
 */
#pragma once

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/input/UiInputModule.h"
#include "platform/Assets.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/world2d/Camera.h"
#include "platform/world2d/SpriteRenderer.h"
#include "tests/core/TempDir.h"
#include "tests/engine/EngineFixture.h"

/// A small scene with every kind of thing the SDL renderer draws, on a 1280 × 720 screen (72
/// pixels per world unit; half a pixel per canvas unit), with art made of flat colours so that a
/// pixel's colour says exactly which object is on top:
///   world/solid, ui/solid  a white square (tinted by each renderer's colour)
///   world/halves, ui/halves  left half red, right half blue
///   world/raindrop  the game's own drop
/// The fonts are the build's DejaVu Sans (the copy beside the binary).
struct SdlTestScene : EngineFixture {
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    TempDir assets;
    UiInputModule input;
    // Initialised before the constructor body runs, so it holds the root as it was before SetRoot
    // replaces it.
    std::string oldRoot = Assets::Root();

    // Null until Build sets them. They point at scripts owned by their scene objects, and nothing
    // here deletes them.
    SpriteRenderer* red = nullptr;
    SpriteRenderer* green = nullptr;
    Image* bar = nullptr;
    Image* ring = nullptr;
    Image* buttonImage = nullptr;
    Button* button = nullptr;
    Text* label = nullptr;
    RawImage* strip = nullptr;
    int clicks = 0;

    SdlTestScene() {
        device.SetScreenSize(kWidth, kHeight);
        // The engine gets the address of a member, and the click handler in Build captures this,
        // so a scene has to stay where it was constructed.
        engine->AddModule(&input);
        WriteAssets();
        Assets::SetRoot(assets.path());
        Build();
        Step();
    }
    // The destructor body runs before the members are destroyed, so the root leaves the temporary
    // folder while that folder's owner still exists.
    ~SdlTestScene() { Assets::SetRoot(oldRoot); }

    void WriteAssets() {
        namespace fs = std::filesystem;
        const char* solid =
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
            R"(<rect x="0" y="0" width="100" height="100" fill="#ffffff"/></svg>)";
        const char* halves =
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100" viewBox="0 0 200 100">)"
            R"(<rect x="0" y="0" width="100" height="100" fill="#ff0000"/>)"
            R"(<rect x="100" y="0" width="100" height="100" fill="#0000ff"/></svg>)";
        // The folders come first because neither an output stream nor copy_file creates missing
        // parent directories.
        for (const char* folder : {"sprites/world", "sprites/ui", "fonts"})
            fs::create_directories(assets / folder);
        // Both folders get the same two pictures, so a world sprite and a UI image can each use
        // them under their own prefix. Each stream is a temporary that closes at the end of its
        // statement, so the file is complete before anything loads it.
        for (const char* folder : {"world", "ui"}) {
            std::ofstream(assets / (std::string("sprites/") + folder + "/solid.svg")) << solid;
            std::ofstream(assets / (std::string("sprites/") + folder + "/halves.svg")) << halves;
        }
        // copy_file throws when the source is missing or the target exists, so a broken setup
        // stops here instead of showing up later as a wrong pixel.
        fs::copy_file(std::string(NIGHTPAW_SOURCE_DIR) + "/assets/sprites/world/raindrop.svg",
                      assets / "sprites/world/raindrop.svg");
        for (const char* font : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
            fs::copy_file(fs::path(NIGHTPAW_BINARY).parent_path() / "assets/fonts" / font,
                          assets / (std::string("fonts/") + font));
    }

    // Position and size are in world units: with the camera in the middle, x = -5 lands on pixel
    // column 640 - 5 * 72 = 280, and a size of 2 covers 144 pixels. The returned renderer lets the
    // caller rotate, flip or hide the object.
    static SpriteRenderer* Sprite(const std::string& name, Vec2 at, Vec2 size, Color color, int order,
                                  const std::string& art = "world/solid") {
        SceneObject* o = SceneObject::Create(name);
        o->SetLocalPosition({at.x, at.y, 0});
        auto* s = o->AddScript<SpriteRenderer>();
        s->sprite = art;
        s->size = size;
        s->color = color;
        s->sortingOrder = order;
        return s;
    }
    // Centre and size are in canvas units, two to a pixel, and the centre is relative to the
    // parent. A size of {800, 100} therefore covers 400 × 50 pixels.
    static SceneObject* Rect(SceneObject* parent, const std::string& name, Vec2 centre, Vec2 size) {
        SceneObject* o = SceneObject::Create(name, parent);
        o->AddScript<RectTransform>()->sizeDelta = size;
        o->SetLocalPosition({centre.x, centre.y, 0});
        return o;
    }

    void Build() {
        SceneObject::Create("Main Camera")->AddScript<Camera>();
        SceneObject::Create("EventSystem")->AddScript<EventSystem>();

        // Sorting: green is created first but sorts higher; blue and yellow tie, so the later one
        // (yellow) is on top.
        green = Sprite("Green", {-5, 2}, {2, 2}, Color(0, 1, 0), 10);
        // Red spans x from -7 to -5 and green from -6 to -4, so they share pixel columns 208 to
        // 280. Blue and yellow below share the same columns, which is where the order shows.
        red = Sprite("Red", {-6, 2}, {2, 2}, Color(1, 0, 0), 5);
        Sprite("Blue", {-6, -2}, {2, 2}, Color(0, 0, 1), 0);
        Sprite("Yellow", {-5, -2}, {2, 2}, Color(1, 1, 0), 0);
        // A 3 × 0.5 bar turned upright.
        Sprite("Bar", {0, 2}, {3, 0.5f}, Color(1, 1, 1), 0)->object().SetLocalRotation(90);
        // Flipped: the red half shows on the right.
        Sprite("Flipped", {4, 2}, {2, 2}, Color(1, 1, 1), 0, "world/halves")->flipX = true;
        // Scaled by its parent: 1 × 1 drawn as 2 × 2.
        SceneObject* parent = SceneObject::Create("Scaler");
        parent->SetLocalPosition({4, -1, 0});
        parent->SetLocalScale({2, 2, 1});
        SceneObject* child = SceneObject::Create("Scaled", parent);
        // Size is left at its default, so the 2 × 2 result comes from the parent's scale alone:
        // 144 pixels a side, centred on column 640 + 4 * 72 = 928.
        auto* scaled = child->AddScript<SpriteRenderer>();
        scaled->sprite = "world/solid";
        scaled->color = Color(0, 1, 1);
        // Inactive: never drawn.
        Sprite("Hidden", {0, -1.2f}, {1, 1}, Color(1, 0, 1), 99)->object().SetActive(false);

        SceneObject* canvas = SceneObject::Create("Canvas");
        canvas->AddScript<Canvas>();
        SceneObject* corner = SceneObject::Create("Corner", canvas);
        auto* rt = corner->AddScript<RectTransform>();
        // Anchors and pivot share one corner, so the rectangle is pinned there instead of being
        // placed by its centre as Rect does. Its 400 × 200 units cover 200 × 100 pixels.
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
        rt->sizeDelta = {400, 200};
        auto* cornerImage = corner->AddScript<Image>();
        cornerImage->sprite = "ui/solid";
        cornerImage->color = Color(1, 0, 1);

        bar = Rect(canvas, "Bar", {0, 400}, {800, 100})->AddScript<Image>();
        bar->sprite = "ui/solid";
        bar->color = Color(0, 1, 1);
        bar->type = Image::Type::Filled;
        bar->fillMethod = Image::FillMethod::Horizontal;
        // Half of the 400 pixel width is filled, so 200 columns show cyan and the rest show
        // whatever lies behind.
        bar->SetFillAmount(0.5f);

        ring = Rect(canvas, "Ring", {0, -500}, {400, 400})->AddScript<Image>();
        ring->sprite = "ui/solid";
        ring->color = Color(1, 0.5f, 0);
        ring->type = Image::Type::Filled;
        ring->fillMethod = Image::FillMethod::Radial360;
        // The art is a solid square, so this shows a quarter turn of a square 200 pixels a side,
        // not a band.
        ring->SetFillAmount(0.25f);

        strip = Rect(canvas, "Strip", {-800, 0}, {400, 200})->AddScript<RawImage>();
        strip->texture = "ui/halves";
        strip->uvRect = {0.5f, 0, 1, 1};

        label = Rect(canvas, "Label", {800, 560}, {700, 160})->AddScript<Text>();
        label->text = "NIGHTPAW 42";
        label->fontSize = 80;
        label->bold = true;
        label->align = Text::Align::Left;

        SceneObject* b = Rect(canvas, "Button", {800, -400}, {300, 200});
        buttonImage = b->AddScript<Image>();
        buttonImage->sprite = "ui/solid";
        button = b->AddScript<Button>();
        // Without a transition, the colour on screen is the image's own, and the green set by the
        // handler below is a clear sign of a click.
        button->transition = Button::Transition::None;
        button->onClick.push_back([this] {
            ++clicks;
            buttonImage->color = Color(0, 1, 0);
        });
    }
};

/// Reads pixels of an ARGB8888 surface.
struct Pixel {
    // Kept as int because a stream would print Uint8 values as characters.
    int r = 0, g = 0, b = 0;
    bool operator==(const Pixel&) const = default;
};

// The surface must have four bytes per pixel, since four are copied whatever the format says, and
// x and y must lie inside it, as neither is checked. Alpha is dropped.
inline Pixel PixelAt(SDL_Surface* s, int x, int y) {
    SDL_LockSurface(s);
    Uint32 v = 0;
    // Pitch is in bytes and may include padding after a row, so rows are stepped by it and not by
    // the width.
    const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    std::memcpy(&v, row + x * s->format->BytesPerPixel, sizeof v);
    SDL_UnlockSurface(s);
    Uint8 r, g, b;
    SDL_GetRGB(v, s->format, &r, &g, &b);
    return {r, g, b};
}

// GoogleTest finds this operator and prints colours in failure messages instead of raw bytes.
inline std::ostream& operator<<(std::ostream& os, const Pixel& p) {
    return os << "rgb(" << p.r << ", " << p.g << ", " << p.b << ")";
}

#include "backends/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "platform/Log.h"
#include "platform/RuntimeTexture.h"
#include "platform/SceneObject.h"
#include "platform/TermTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/world2d/Camera.h"
#include "platform/world2d/Material.h"
#include "platform/world2d/MeshRenderer.h"
#include "platform/world2d/RainEffect.h"
#include "platform/world2d/SpriteRenderer.h"

namespace {
constexpr int kMaxDrops = 260;       // drops on a 16:9 screen at intensity 1
constexpr float kDropAngle = 12.0f;  // degrees the streaks lean (wind from the left)
constexpr float kDropAlpha = 0.75f;
constexpr int kMaxTiles = 64;         // per axis, for a raw image's repeating texture
constexpr float kRadialStep = 10.0f;  // degrees between the fan's points on the rim

SDL_Color ToSdl(Color c) {
    auto ch = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

// The layout with alpha of the screen a software renderer draws into: its window's, or ARGB8888
// for a surface of its own (the offscreen frames and screenshots draw into ARGB8888 surfaces).
Uint32 PictureFormat(SDL_Renderer* renderer) {
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    switch (window ? SDL_GetWindowPixelFormat(window) : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888)) {
        case SDL_PIXELFORMAT_ABGR8888:
        case SDL_PIXELFORMAT_XBGR8888:
            return SDL_PIXELFORMAT_ABGR8888;
        case SDL_PIXELFORMAT_RGBA8888:
        case SDL_PIXELFORMAT_RGBX8888:
            return SDL_PIXELFORMAT_RGBA8888;
        case SDL_PIXELFORMAT_BGRA8888:
        case SDL_PIXELFORMAT_BGRX8888:
            return SDL_PIXELFORMAT_BGRA8888;
        default:
            return SDL_PIXELFORMAT_ARGB8888;
    }
}

/// A texture of its own in `format` (at 0, 0) holding `src` of `texture` modulated by `tint`,
/// copied unblended: drawn unmodulated it blends as `texture` drawn with that tint (within a step or
/// two of rounding per channel), on the software renderer's fast path. nullptr without render
/// targets.
SDL_Texture* TintedCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& src, SDL_Color tint,
                        Uint32 format) {
    SDL_Texture* copy = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, src.w, src.h);
    if (!copy) return nullptr;
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &blend);
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    bool ok = SDL_SetRenderTarget(renderer, copy) == 0;
    if (ok) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        const SDL_FRect at{0, 0, static_cast<float>(src.w), static_cast<float>(src.h)};
        ok = SDL_RenderCopyF(renderer, texture, &src, &at) == 0;
        SDL_SetRenderTarget(renderer, target);
    }
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    if (!ok) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    return copy;
}

/// Where a sprite's picture lies in its texture (an atlas page or its own).
SDL_Rect RegionOf(const SpriteCache::Sprite& s) {
    return {s.x, s.y, s.width, s.height};
}

void Tint(SDL_Texture* t, Color c) {
    SDL_Color s = ToSdl(c);
    SDL_SetTextureColorMod(t, s.r, s.g, s.b);
    SDL_SetTextureAlphaMod(t, s.a);
}

// Puts an unrotated copy on whole pixels, and at its source's exact size when it is drawn within
// about a pixel of it, so SDL copies it without scaling (SDL's scaled blend is many times slower).
// Otherwise the edges are rounded, so neighbouring copies still meet.
SDL_FRect Snapped(float x, float y, float w, float h, int srcWidth, int srcHeight) {
    constexpr float kSnapPixels = 1.0f;
    auto axis = [](float pos, float size, int src, float& outPos, float& outSize) {
        float texels = static_cast<float>(src);
        if (std::abs(size - texels) <= kSnapPixels) {
            // Centred on where it was, so a one-pixel change of size does not move it sideways.
            outPos = std::round(pos + (size - texels) * 0.5f);
            outSize = texels;
        } else {
            outPos = std::round(pos);
            outSize = std::round(pos + size) - outPos;
        }
    };
    SDL_FRect r{};
    axis(x, w, srcWidth, r.x, r.w);
    axis(y, h, srcHeight, r.y, r.h);
    return r;
}

// Splits one axis of a repeating texture into whole-texel pieces. `start` and `span` are the
// uv rectangle's offset and size on this axis (in texture sizes), `size` the texture's texels,
// `from` and `length` the screen extent the span covers. Calls piece(srcOffset, srcLength, screenFrom,
// screenLength) for each tile the span crosses, at most `maxTiles`. When the span is drawn within a
// pixel of its texel count the pieces land on whole pixels at one pixel per texel.
template <typename Piece>
void TileAxis(float start, float span, int size, float from, float length, int maxTiles, Piece piece) {
    float tex = static_cast<float>(size);
    if (!std::isfinite(start)) start = 0;
    // Only the offset within one tile matters; taking it first keeps a long-scrolled offset exact.
    long a = std::lround((start - std::floor(start)) * tex);
    float most = static_cast<float>(maxTiles) * tex;
    long texels = std::max(1L, std::lround(std::min(span * tex, most)));
    bool exact = std::abs(length - static_cast<float>(texels)) <= 1.0f;
    float origin = exact ? std::round(from + (length - static_cast<float>(texels)) * 0.5f) : from;
    auto screen = [&](long t) {
        float k = static_cast<float>(t - a);
        return exact ? origin + k : from + k / static_cast<float>(texels) * length;
    };
    long b = a + texels;
    int tiles = 0;
    for (long t = a; t < b && tiles < maxTiles; ++tiles) {
        long cell = t / size * size;
        long to = std::min(cell + size, b);
        float s0 = screen(t), s1 = screen(to);
        piece(static_cast<int>(t - cell), static_cast<int>(to - t), s0, s1 - s0);
        t = to;
    }
}

bool Offscreen(const Rect& r, int w, int h) {
    return r.x > w || r.y > h || r.x + r.width < 0 || r.y + r.height < 0;
}

// The sprite's rectangle at the sprite's aspect ratio, centred on `rect`: inside it (fit) or
// covering it (envelope).
Rect Fit(const Rect& rect, Vec2 viewBox, bool envelope = false) {
    if (viewBox.x <= 0 || viewBox.y <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
    float sx = rect.width / viewBox.x, sy = rect.height / viewBox.y;
    float s = envelope ? std::max(sx, sy) : std::min(sx, sy);
    float w = viewBox.x * s, h = viewBox.y * s;
    return {rect.x + (rect.width - w) * 0.5f, rect.y + (rect.height - h) * 0.5f, w, h};
}

// Within a pixel of covering the whole screen.
bool CoversScreen(const Rect& r, int w, int h) {
    return r.x <= 0.5f && r.y <= 0.5f && r.x + r.width >= w - 0.5f && r.y + r.height >= h - 0.5f;
}

// Whether a picture drawn `drawnAspect` wide per tall shows its own `ownAspect` (within 1 %).
bool SameAspect(float drawnAspect, float ownAspect) {
    return ownAspect > 0 && std::abs(drawnAspect / ownAspect - 1.0f) <= 0.01f;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool Contains(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

std::string Size(float w, float h) {
    return std::to_string(std::lround(w)) + "x" + std::to_string(std::lround(h));
}

std::string Aspect(float a) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(a));
    return buf;
}

const char* LanguageName() {
    return TermTable::CurrentLanguage() == 0 ? "ru" : "en";
}

// How a label is named in a problem or a log line: its object, its term (or its text), its language.
std::string LabelName(const Text& text, const std::string& shown) {
    std::string name = "label '" + text.object().name() + "'";
    if (!text.term().empty())
        name += " (term '" + text.term() + "', " + LanguageName() + ")";
    else
        name += " ('" + shown + "', " + LanguageName() + ")";
    return name;
}
}  // namespace

SdlRenderer::SdlRenderer() : rainRandom_(0x7a1d0u) {}

void SdlRenderer::LoadAssets(const std::string& assetsRoot) {
    std::string root = assetsRoot;
    if (!root.empty() && root.back() != '/') root += '/';
    sprites_.LoadAll(root + "sprites");
    texts_.SetFontFolder(root + "fonts");
}

void SdlRenderer::SetSoftwareTarget(SDL_Renderer* renderer, SDL_Surface* surface) {
    targetRenderer_ = renderer;
    targetSurface_ = surface;
}

void SdlRenderer::ReleaseTextures() {
    targetRenderer_ = nullptr;
    targetSurface_ = nullptr;
    ReleaseStreaks();
    ReleaseTinted();
    sprites_.ReleaseTextures();
    texts_.ReleaseTextures();
    runtime_.ReleaseTextures();
}

void SdlRenderer::Render(SDL_Renderer* renderer, int width, int height, float deltaTime) {
    renderer_ = renderer;
    if (renderer != inspected_) {
        SDL_RendererInfo info{};
        software_ =
            SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::string(info.name) == "software";
        inspected_ = renderer;
        ReleaseTinted();
        pictureFormat_ = software_ ? PictureFormat(renderer) : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
        sprites_.SetTextureFormat(software_ ? pictureFormat_ : 0);
        // The texels of the pictures, for blending them without SDL where the screen is known.
        sprites_.SetKeepPixels(software_ && (pictureFormat_ == SDL_PIXELFORMAT_ARGB8888 ||
                                             pictureFormat_ == SDL_PIXELFORMAT_ABGR8888));
    }
    FindScreen(renderer, width, height);
    width_ = width;
    height_ = height;
    stats_ = {};
    ++frame_;
    Camera* camera = Camera::main();
    pixelsPerUnit_ = camera ? camera->PixelsPerUnit(height) : height / 10.0f;
    sprites_.BeginFrame(renderer, width, height, pixelsPerUnit_);
    texts_.BeginFrame(renderer);
    runtime_.BeginFrame(renderer);

    pending_.clear();
    clearPending_ = software_ && skipHidden_;
    if (!clearPending_) {
        SDL_Color clear = ToSdl(kClearColor);
        SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, 255);
        SDL_RenderClear(renderer);
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

    ui_.clear();
    drawnImages_.clear();
    drawnTexts_.clear();
    shades_.clear();
    drawSeq_ = 0;
    Canvas::CollectDrawOrder(ui_);
    DrawUi(true);
    if (camera) DrawWorld(*camera);
    float rain = 0;
    for (const RainEffect* r : RainEffect::All())
        if (r->IsActiveAndEnabled()) rain = std::max(rain, r->intensity);
    DrawRain(rain, deltaTime);
    DrawUi(false);
    Flush();
    CheckLabelsAgainstIcons();
    CheckButtonsOverLabels();
    runtime_.EndFrame();
    DropIdleTinted();
}

// ---- World -------------------------------------------------------------------------------------

void SdlRenderer::DrawWorld(const Camera& camera) {
    world_.clear();
    for (const SpriteRenderer* s : SpriteRenderer::All())
        if (s->IsActiveAndEnabled() && !s->sprite.empty() && s->color.a > 0)
            world_.push_back({s->sortingOrder, s, nullptr});
    for (const MeshRenderer* m : MeshRenderer::All())
        if (m->IsActiveAndEnabled() && m->sharedMaterial &&
            (m->sharedMaterial->runtimeTexture || !m->sharedMaterial->mainTexture.empty()) && m->color.a > 0)
            world_.push_back({m->sortingOrder, nullptr, m});
    // Both registries are in creation order, so a stable sort keeps ties in creation order.
    std::stable_sort(world_.begin(), world_.end(),
                     [](const WorldItem& a, const WorldItem& b) { return a.order < b.order; });
    for (const WorldItem& item : world_) {
        if (item.sprite)
            DrawWorldQuad(item.sprite->object(), item.sprite->sprite, item.sprite->color, item.sprite->size.x,
                          item.sprite->size.y, item.sprite->flipX, camera);
        else if (const auto& runtime = item.mesh->sharedMaterial->runtimeTexture)
            DrawWorldTexture(item.mesh->object(), runtime_.Get(runtime), item.mesh->color, item.mesh->size.x,
                             item.mesh->size.y, camera);
        else
            DrawWorldQuad(item.mesh->object(), item.mesh->sharedMaterial->mainTexture, item.mesh->color,
                          item.mesh->size.x, item.mesh->size.y, false, camera);
    }
}

void SdlRenderer::DrawWorldQuad(const SceneObject& object, const std::string& sprite, Color color,
                                float sizeX, float sizeY, bool flipX, const Camera& camera) {
    Vec3 scale = object.worldScale();
    float w = std::abs(sizeX * scale.x) * pixelsPerUnit_;
    float h = std::abs(sizeY * scale.y) * pixelsPerUnit_;
    if (!(w > 0.0f) || !(h > 0.0f)) return;
    Vec2 centre = camera.WorldToScreen(object.worldPosition().xy(), width_, height_);
    float reach = 0.5f * std::sqrt(w * w + h * h);  // covers any rotation
    if (Offscreen({centre.x - reach, centre.y - reach, 2 * reach, 2 * reach}, width_, height_)) return;
    const SpriteCache::Sprite* s = sprites_.Get(sprite, w, h);
    if (!s) return;
    int flip = SDL_FLIP_NONE;
    if (flipX != (sizeX * scale.x < 0)) flip |= SDL_FLIP_HORIZONTAL;
    if (sizeY * scale.y < 0) flip |= SDL_FLIP_VERTICAL;
    // World rotation is counter-clockwise with y up; SDL turns clockwise with y down.
    float angle = -object.worldRotation();
    SDL_FRect dst{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    if (std::fmod(angle, 360.0f) == 0.0f) {
        dst = Snapped(dst.x, dst.y, w, h, s->width, s->height);
    } else if (std::abs(w - static_cast<float>(s->width)) <= 1.0f &&
               std::abs(h - static_cast<float>(s->height)) <= 1.0f) {
        // Turned about its centre: only the size snaps, which spares SDL a scaling pass first.
        dst = {centre.x - s->width * 0.5f, centre.y - s->height * 0.5f, static_cast<float>(s->width),
               static_cast<float>(s->height)};
    }
    if (CoversScreen({dst.x, dst.y, dst.w, dst.h}, width_, height_) && s->viewBox.y > 0 &&
        !SameAspect(dst.w / dst.h, s->viewBox.x / s->viewBox.y))
        stats_.problems.push_back("picture '" + sprite + "' fills the screen at aspect " +
                                  Aspect(dst.w / dst.h) + ", its own is " +
                                  Aspect(s->viewBox.x / s->viewBox.y));
    Tint(s->texture, color);
    SDL_Rect src = RegionOf(*s);
    if (flip == SDL_FLIP_NONE && std::fmod(angle, 360.0f) == 0.0f) {
        CopyPicture(*s, src, dst);
    } else {
        Flush();
        Tint(s->texture, color);
        SDL_RenderCopyExF(renderer_, s->texture, &src, &dst, angle, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }
    ++stats_.sprites;
}

void SdlRenderer::DrawWorldTexture(const SceneObject& object, SDL_Texture* texture, Color color, float sizeX,
                                   float sizeY, const Camera& camera) {
    if (!texture) return;
    Vec3 scale = object.worldScale();
    float w = std::abs(sizeX * scale.x) * pixelsPerUnit_;
    float h = std::abs(sizeY * scale.y) * pixelsPerUnit_;
    if (!(w > 0.0f) || !(h > 0.0f)) return;
    Vec2 centre = camera.WorldToScreen(object.worldPosition().xy(), width_, height_);
    float reach = 0.5f * std::sqrt(w * w + h * h);
    if (Offscreen({centre.x - reach, centre.y - reach, 2 * reach, 2 * reach}, width_, height_)) return;
    SDL_FRect dst{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    Flush();
    Tint(texture, color);
    SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, -object.worldRotation(), nullptr, SDL_FLIP_NONE);
    ++stats_.sprites;
}

void SdlRenderer::DrawRain(float intensity, float deltaTime) {
    size_t want =
        static_cast<size_t>(std::lround(intensity * kMaxDrops * (width_ / (height_ * 16.0f / 9.0f))));
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    while (drops_.size() < want)
        drops_.push_back({unit(rainRandom_) * 1.2f - 0.1f, unit(rainRandom_), 1.1f + unit(rainRandom_) * 0.6f,
                          0.7f + unit(rainRandom_) * 0.6f});
    if (drops_.size() > want) drops_.resize(want);
    if (drops_.empty()) return;
    const SpriteCache::Sprite* s = sprites_.Get("world/raindrop");
    if (!s) return;
    // The drops join the renderer's own waiting draws where it blends them itself (each band of
    // rows then takes the rain while it is in the cache); SDL's are drawn after what waits.
    SettlePending();
    float slant = std::tan(kDropAngle * std::numbers::pi_v<float> / 180.0f);
    float aspect = static_cast<float>(height_) / static_cast<float>(width_);
    if (streaksRenderer_ != renderer_ || streaksDrop_ != s->texture || streaksScale_ != pixelsPerUnit_) {
        ReleaseStreaks();
        if (MakeStreaks(*s)) {
            streaksRenderer_ = renderer_;
            streaksDrop_ = s->texture;
            streaksScale_ = pixelsPerUnit_;
        }
    }
    // The streaks hold the drops' fade already: drawn unmodulated, SDL's software renderer blends
    // them on its fast path instead of modulating every texel.
    Tint(streaks_ ? streaks_ : s->texture, streaks_ ? Color::White() : Color::White(kDropAlpha));
    for (Drop& d : drops_) {
        d.y += d.speed * deltaTime;
        d.x -= d.speed * deltaTime * slant * aspect;
        if (d.y > 1.1f) {
            d.y -= 1.2f;
            d.x = unit(rainRandom_) * 1.2f - 0.1f;
        }
        float w = s->viewBox.x / 100.0f * pixelsPerUnit_;
        float h = s->viewBox.y / 100.0f * pixelsPerUnit_ * d.length;
        if (streaks_) {
            // The streak of the nearest length, its cell centred where the drop is.
            int j =
                std::clamp(static_cast<int>(std::lround((d.length - 0.7f) / 0.05f)), 0, kStreakLengths - 1);
            SDL_Rect src{j * streakCellW_, 0, streakCellW_, streakCellH_};
            SDL_FRect cell{std::round(d.x * width_ - streakCellW_ * 0.5f),
                           std::round(d.y * height_ - streakCellH_ * 0.5f), static_cast<float>(streakCellW_),
                           static_cast<float>(streakCellH_)};
            if (!DrawOwn(streakTexels_, src, cell, {}, SDL_BLENDMODE_BLEND)) {
                Flush();
                SDL_RenderCopyF(renderer_, streaks_, &src, &cell);
            }
        } else {
            SDL_FRect dst{d.x * width_ - w * 0.5f, d.y * height_ - h * 0.5f, w, h};
            SDL_Rect src = RegionOf(*s);
            Flush();
            SDL_RenderCopyExF(renderer_, s->texture, &src, &dst, kDropAngle, nullptr, SDL_FLIP_NONE);
        }
        ++stats_.rainDrops;
    }
}

bool SdlRenderer::MakeStreaks(const SpriteCache::Sprite& dropSprite) {
    SDL_Texture* drop = dropSprite.texture;
    const Vec2 viewBox = dropSprite.viewBox;
    const SDL_Rect dropSrc = RegionOf(dropSprite);
    float w = viewBox.x / 100.0f * pixelsPerUnit_;
    float longest = viewBox.y / 100.0f * pixelsPerUnit_ * 1.3f;
    float turn = kDropAngle * std::numbers::pi_v<float> / 180.0f;
    // A cell holds the longest drop turned, with a pixel to spare all round.
    streakCellW_ = static_cast<int>(std::ceil(w * std::cos(turn) + longest * std::sin(turn))) + 2;
    streakCellH_ = static_cast<int>(std::ceil(w * std::sin(turn) + longest * std::cos(turn))) + 2;
    streaks_ = SDL_CreateTexture(renderer_, pictureFormat_, SDL_TEXTUREACCESS_TARGET,
                                 streakCellW_ * kStreakLengths, streakCellH_);
    if (!streaks_) return false;  // no render targets here: the drops are turned one by one
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRenderDrawColor(renderer_, &r, &g, &b, &a);
    SDL_BlendMode dropBlend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(drop, &dropBlend);
    if (SDL_SetRenderTarget(renderer_, streaks_) != 0) {
        ReleaseStreaks();
        return false;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // Copied as they are (not blended onto the cleared cell), so the streak keeps the drop's own
    // colour and alpha and is blended once, when it is drawn.
    SDL_SetTextureBlendMode(drop, SDL_BLENDMODE_NONE);
    Tint(drop, Color::White());
    for (int j = 0; j < kStreakLengths; ++j) {
        float h = viewBox.y / 100.0f * pixelsPerUnit_ * (0.7f + 0.05f * static_cast<float>(j));
        SDL_FRect dst{j * streakCellW_ + streakCellW_ * 0.5f - w * 0.5f, streakCellH_ * 0.5f - h * 0.5f, w,
                      h};
        SDL_RenderCopyExF(renderer_, drop, &dropSrc, &dst, kDropAngle, nullptr, SDL_FLIP_NONE);
    }
    SDL_SetTextureBlendMode(drop, dropBlend);
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetRenderDrawColor(renderer_, r, g, b, a);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // The drops' fade goes into the streaks once (after turning, so the turned edges fade as they
    // did when the fade was applied at each draw): the rain is then drawn unmodulated, which SDL's
    // software renderer blends on its fast path instead of modulating every texel.
    const SDL_Rect all{0, 0, streakCellW_ * kStreakLengths, streakCellH_};
    SDL_Texture* faded =
        TintedCopy(renderer_, streaks_, all, ToSdl(Color::White(kDropAlpha)), pictureFormat_);
    SDL_DestroyTexture(streaks_);
    streaks_ = faded;
    if (!streaks_) return false;
    SDL_SetTextureBlendMode(streaks_, SDL_BLENDMODE_BLEND);
    // A software renderer blends the drops itself from the streaks' texels.
    if (software_ && sprites_.keepsPixels()) {
        std::vector<uint32_t> texels(static_cast<size_t>(all.w) * static_cast<size_t>(all.h));
        if (SDL_SetRenderTarget(renderer_, streaks_) == 0) {
            if (SDL_RenderReadPixels(renderer_, &all, pictureFormat_, texels.data(), all.w * 4) == 0)
                streakTexels_ = {SoftwareBlender::Image::Make(texels.data(), all.w * 4, all.w, all.h), 0, 0};
            SDL_SetRenderTarget(renderer_, target);
        }
    }
    return true;
}

void SdlRenderer::ReleaseStreaks() {
    if (streaks_) SDL_DestroyTexture(streaks_);
    streaks_ = nullptr;
    streaksRenderer_ = nullptr;
    streaksDrop_ = nullptr;
    streakTexels_ = {};
}

// ---- UI ----------------------------------------------------------------------------------------

void SdlRenderer::DrawUi(bool backdrop) {
    // The draw order lists each canvas's tree right after the canvas object itself, canvases by
    // sortingOrder, so the backdrop canvases (negative order) come first.
    bool inBackdrop = false;
    for (SceneObject* o : ui_) {
        if (const Canvas* canvas = o->GetScript<Canvas>()) inBackdrop = canvas->sortingOrder < 0;
        if (inBackdrop != backdrop) continue;
        const RectTransform* rt = o->GetScript<RectTransform>();
        if (!rt) continue;
        for (const auto& script : o->scripts()) {
            if (!script->enabled()) continue;
            if (auto* image = dynamic_cast<const Image*>(script.get())) {
                DrawImage(*image, rt->ScreenRect());
            } else if (auto* raw = dynamic_cast<const RawImage*>(script.get())) {
                DrawRawImage(*raw, rt->ScreenRect());
            } else if (auto* text = dynamic_cast<const Text*>(script.get())) {
                DrawText(*text, *o);
            }
        }
    }
}

void SdlRenderer::DrawQuad(const SpriteCache::Sprite* picture, const Rect& dst, float u0, float v0, float u1,
                           float v1, Color color) {
    if (!picture) {
        Flush();
        SDL_Color c = ToSdl(color);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_FRect r{dst.x, dst.y, dst.width, dst.height};
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    // A copy of whole texels rather than a geometry quad: SDL copies a same-size rectangle without
    // scaling, and its geometry path blends every pixel through the scaled path.
    SDL_Texture* texture = picture->texture;
    const int tw = picture->width, th = picture->height;
    int x0 = static_cast<int>(std::lround(u0 * static_cast<float>(tw)));
    int x1 = std::max(x0 + 1, static_cast<int>(std::lround(u1 * static_cast<float>(tw))));
    int y0 = static_cast<int>(std::lround(v0 * static_cast<float>(th)));
    int y1 = std::max(y0 + 1, static_cast<int>(std::lround(v1 * static_cast<float>(th))));
    SDL_Rect src{picture->x + x0, picture->y + y0, x1 - x0, y1 - y0};
    SDL_FRect to = Snapped(dst.x, dst.y, dst.width, dst.height, src.w, src.h);
    if (to.w <= 0 || to.h <= 0) return;
    Tint(texture, color);
    CopyPicture(*picture, src, to);
}

void SdlRenderer::CopyPicture(const SpriteCache::Sprite& picture, const SDL_Rect& src, const SDL_FRect& dst) {
    SDL_Texture* texture = picture.texture;
    const int x0 = src.x - picture.x, y0 = src.y - picture.y, x1 = x0 + src.w, y1 = y0 + src.h;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(texture, &blend);
    // Only a copy of whole texels onto whole pixels, within the picture, is split: each texel then
    // lands on one pixel whatever the piece, and blending a texel does not depend on its neighbours.
    const bool split = software_ && !picture.cover.empty() && blend == SDL_BLENDMODE_BLEND &&
                       dst.w == static_cast<float>(src.w) && dst.h == static_cast<float>(src.h) &&
                       dst.x == std::floor(dst.x) && dst.y == std::floor(dst.y) && x0 >= 0 && y0 >= 0 &&
                       x1 <= picture.width && y1 <= picture.height && src.w > 0 && src.h > 0;
    const Texels texels = TexelsOf(picture);
    if (!split) {
        Copy(texture, src, dst, false, &texels);
        return;
    }
    // A texel of alpha 255 blended at full alpha is the texel itself (also colour-modulated), and a
    // texel of alpha 0 leaves the pixel as it was: the split draws the same pixels as one copy.
    Modulation tint;
    SDL_GetTextureColorMod(texture, &tint.r, &tint.g, &tint.b);
    SDL_GetTextureAlphaMod(texture, &tint.a);
    const bool copyOpaque = tint.a == 255;
    // Pieces are taken from the picture at (left, top) of `texture`: the picture's own texture, or
    // the copy tinted as this draw is.
    // The renderer's own blender modulates as cheaply as it blends: no tinted copy then.
    int left = picture.x, top = picture.y;
    const bool own = ownBlending_ && texels.image;
    if (SDL_Texture* copy = own ? nullptr : TintedPicture(picture, tint)) {
        texture = copy;
        left = top = 0;
    } else {
        // Drawing the waiting copies may have left another modulation on a shared atlas page.
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
    }
    using Cover = SpriteCache::Sprite::Cover;
    const int t = SpriteCache::kCoverageTile;
    int openTop = y0;
    // Rows of tiles with the same runs are drawn as one piece per run. The opaque pieces go in a
    // first pass, unblended, and the mixed ones in a second (the pieces do not overlap, so their
    // order does not matter): the texture's blend mode changes twice, not at every piece.
    for (int pass = 0; pass < 2; ++pass) {
        const bool opaquePass = pass == 0;
        if (opaquePass && !copyOpaque) continue;
        SDL_SetTextureBlendMode(texture, opaquePass ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        auto flush = [&](int bottom) {
            for (const CoverRun& r : openRuns_) {
                if (r.opaque != opaquePass) continue;
                SDL_Rect piece{left + r.from, top + openTop, r.to - r.from, bottom - openTop};
                SDL_FRect to{dst.x + static_cast<float>(r.from - x0),
                             dst.y + static_cast<float>(openTop - y0), static_cast<float>(piece.w),
                             static_cast<float>(piece.h)};
                Copy(texture, piece, to, true, own ? &texels : nullptr);
            }
        };
        openRuns_.clear();
        openTop = y0;
        for (int ty = y0 / t; ty * t < y1; ++ty) {
            const int rowTop = std::max(y0, ty * t);
            runs_.clear();
            for (int tx = x0 / t; tx * t < x1; ++tx) {
                const Cover c = picture.cover[static_cast<size_t>(ty * picture.coverColumns + tx)];
                if (c == Cover::Clear) continue;
                const int from = std::max(x0, tx * t), to = std::min(x1, (tx + 1) * t);
                const bool opaque = copyOpaque && c == Cover::Opaque;
                if (!runs_.empty() && runs_.back().to == from && runs_.back().opaque == opaque)
                    runs_.back().to = to;
                else
                    runs_.push_back({from, to, opaque});
            }
            if (runs_ != openRuns_) {
                flush(rowTop);
                std::swap(runs_, openRuns_);
                openTop = rowTop;
            }
        }
        flush(y1);
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::Copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, bool wholePixels,
                       const Texels* texels) {
    if (clearPending_ && SDL_RenderIsClipEnabled(renderer_)) Flush();  // a clipped draw is drawn at once
    if (!clearPending_) {
        if (texels && ownBlending_) {
            Modulation mod;
            SDL_GetTextureColorMod(texture, &mod.r, &mod.g, &mod.b);
            SDL_GetTextureAlphaMod(texture, &mod.a);
            SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
            SDL_GetTextureBlendMode(texture, &blend);
            if (DrawOwn(*texels, src, dst, mod, blend)) return;
        }
        RunOwnJobsUnder(dst);  // they come before this draw
        SDL_RenderCopyF(renderer_, texture, &src, &dst);
        return;
    }
    Pending p;
    p.texture = texture;
    p.src = src;
    p.dst = dst;
    p.wholePixels = wholePixels;
    SDL_GetTextureColorMod(texture, &p.mod.r, &p.mod.g, &p.mod.b);
    SDL_GetTextureAlphaMod(texture, &p.mod.a);
    SDL_GetTextureBlendMode(texture, &p.blend);
    p.opaque = wholePixels && p.blend == SDL_BLENDMODE_NONE;
    if (texels && ownBlending_) p.texels = *texels;
    pending_.push_back(p);
}

void SdlRenderer::Visible(const SDL_Rect& area, size_t after, std::vector<SDL_Rect>& out) {
    // Strips of rows between the edges of the opaque pieces over the area; in each, the area's
    // columns that none of them covers. Equal neighbouring strips are one rectangle.
    cuts_.clear();
    cuts_.push_back(area.y);
    cuts_.push_back(area.y + area.h);
    over_.clear();
    for (size_t j = after; j < pending_.size(); ++j) {
        const Pending& o = pending_[j];
        if (!o.opaque) continue;
        const SDL_Rect r{static_cast<int>(o.dst.x), static_cast<int>(o.dst.y), static_cast<int>(o.dst.w),
                         static_cast<int>(o.dst.h)};
        if (r.x >= area.x + area.w || r.x + r.w <= area.x || r.y >= area.y + area.h || r.y + r.h <= area.y)
            continue;
        over_.push_back(r);
        cuts_.push_back(std::clamp(r.y, area.y, area.y + area.h));
        cuts_.push_back(std::clamp(r.y + r.h, area.y, area.y + area.h));
    }
    out.clear();
    if (over_.empty()) {
        out.push_back(area);
        return;
    }
    std::sort(cuts_.begin(), cuts_.end());
    cuts_.erase(std::unique(cuts_.begin(), cuts_.end()), cuts_.end());
    size_t open = out.size();  // the rectangles of the strip above, which this strip may extend
    for (size_t k = 0; k + 1 < cuts_.size(); ++k) {
        const int top = cuts_[k], bottom = cuts_[k + 1];
        spans_.clear();
        for (const SDL_Rect& r : over_)
            if (r.y <= top && r.y + r.h >= bottom)
                spans_.push_back({std::max(r.x, area.x), std::min(r.x + r.w, area.x + area.w)});
        std::sort(spans_.begin(), spans_.end());
        const size_t first = out.size();
        int x = area.x;
        for (const auto& [from, to] : spans_) {
            if (from > x) out.push_back({x, top, from - x, bottom - top});
            x = std::max(x, to);
        }
        if (x < area.x + area.w) out.push_back({x, top, area.x + area.w - x, bottom - top});
        // The same columns as the strip above: that strip's rectangles grow down instead.
        const size_t added = out.size() - first, above = first - open;
        bool same = added == above && added > 0;
        for (size_t i = 0; same && i < added; ++i)
            same = out[open + i].x == out[first + i].x && out[open + i].w == out[first + i].w &&
                   out[open + i].y + out[open + i].h == top;
        if (same) {
            for (size_t i = 0; i < added; ++i) out[open + i].h += bottom - top;
            out.resize(first);
        } else {
            open = first;
        }
    }
}

void SdlRenderer::Flush() {
    SettlePending();
    RunOwnJobs();
}

void SdlRenderer::SettlePending() {
    if (!clearPending_) return;
    clearPending_ = false;
    RunOwnJobs();  // (none wait before the clear, but the clear must not land over any)
    // The clear shows only where no opaque piece of the frame so far covers the screen.
    SDL_Color clear = ToSdl(kClearColor);
    Visible({0, 0, width_, height_}, 0, visible_);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    for (const SDL_Rect& r : visible_) {
        const SDL_FRect f{static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
                          static_cast<float>(r.h)};
        SDL_RenderFillRectF(renderer_, &f);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Each piece of whole pixels is drawn where no opaque piece drawn after it covers it; others
    // (scaled or placed between pixels) are drawn whole.
    for (size_t i = 0; i < pending_.size(); ++i) {
        const Pending& p = pending_[i];
        // SDL draws with the texture's state as each draw is issued.
        const bool own = p.texels.image != nullptr;
        if (!own) {
            SDL_SetTextureColorMod(p.texture, p.mod.r, p.mod.g, p.mod.b);
            SDL_SetTextureAlphaMod(p.texture, p.mod.a);
            SDL_SetTextureBlendMode(p.texture, p.blend);
        }
        auto draw = [&](const SDL_Rect& src, const SDL_FRect& dst) {
            if (own && DrawOwn(p.texels, src, dst, p.mod, p.blend)) return;
            RunOwnJobsUnder(dst);  // they come before this draw
            if (own) {
                SDL_SetTextureColorMod(p.texture, p.mod.r, p.mod.g, p.mod.b);
                SDL_SetTextureAlphaMod(p.texture, p.mod.a);
                SDL_SetTextureBlendMode(p.texture, p.blend);
            }
            SDL_RenderCopyF(renderer_, p.texture, &src, &dst);
        };
        if (!p.wholePixels) {
            draw(p.src, p.dst);
            continue;
        }
        const SDL_Rect at{static_cast<int>(p.dst.x), static_cast<int>(p.dst.y), p.src.w, p.src.h};
        Visible(at, i + 1, visible_);
        for (const SDL_Rect& r : visible_) {
            const SDL_Rect src{p.src.x + r.x - at.x, p.src.y + r.y - at.y, r.w, r.h};
            const SDL_FRect dst{static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
                                static_cast<float>(r.h)};
            draw(src, dst);
        }
    }
    // The textures' own state as the last draws left it.
    for (const Pending& p : pending_) SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
    pending_.clear();
}

SdlRenderer::Texels SdlRenderer::TexelsOf(const SpriteCache::Sprite& picture) {
    return {picture.pixels, picture.x, picture.y};
}

void SdlRenderer::FindScreen(SDL_Renderer* renderer, int width, int height) {
    ownBlending_ = false;
    if (!software_ || !sprites_.keepsPixels() || SDL_GetRenderTarget(renderer)) return;
    SDL_Surface* surface = renderer == targetRenderer_ ? targetSurface_ : nullptr;
    // A window's software renderer draws into the window's surface.
    if (!surface)
        if (SDL_Window* window = SDL_RenderGetWindow(renderer)) surface = SDL_GetWindowSurface(window);
    if (!surface || !surface->pixels || SDL_MUSTLOCK(surface) || surface->w != width ||
        surface->h != height || surface->format->BytesPerPixel != 4 || surface->pitch % 4 != 0)
        return;
    // The pictures' channel order with alpha in the top byte, or the same without alpha.
    const Uint32 f = surface->format->format;
    const bool argb = pictureFormat_ == SDL_PIXELFORMAT_ARGB8888 &&
                      (f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_XRGB8888);
    const bool abgr = pictureFormat_ == SDL_PIXELFORMAT_ABGR8888 &&
                      (f == SDL_PIXELFORMAT_ABGR8888 || f == SDL_PIXELFORMAT_XBGR8888);
    if (!argb && !abgr) return;
    // Drawn one to one: no scale, logical size or viewport of another size.
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer, &sx, &sy);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer, &viewport);
    if (sx != 1.0f || sy != 1.0f || viewport.x != 0 || viewport.y != 0 || viewport.w != width ||
        viewport.h != height)
        return;
    screen_ = {static_cast<uint32_t*>(surface->pixels), surface->pitch / 4, surface->w, surface->h};
    laneOfRed_ = argb ? 2 : 0;
    laneOfBlue_ = argb ? 0 : 2;
    ownBlending_ = true;
    const int hands =
        bandHands_ > 0 ? std::min(bandHands_, BandWorkers::kMaxHands) : BandWorkers::HandsForThisMachine();
    if (hands != workersAskedFor_) {
        workers_.reset();
        if (hands > 1) workers_ = std::make_unique<BandWorkers>(hands);
        workersAskedFor_ = hands;
    }
}

bool SdlRenderer::DrawOwn(const Texels& texels, const SDL_Rect& src, const SDL_FRect& dst, Modulation mod,
                          SDL_BlendMode blend) {
    if (!ownBlending_ || !texels.image || (blend != SDL_BLENDMODE_BLEND && blend != SDL_BLENDMODE_NONE))
        return false;
    // An unscaled copy onto whole pixels, from within the texels.
    if (dst.w != static_cast<float>(src.w) || dst.h != static_cast<float>(src.h) ||
        dst.x != std::floor(dst.x) || dst.y != std::floor(dst.y) || std::abs(dst.x) > 1e6f ||
        std::abs(dst.y) > 1e6f)
        return false;
    if (src.w <= 0 || src.h <= 0 || src.x < texels.x || src.y < texels.y ||
        src.x + src.w > texels.x + texels.image->width || src.y + src.h > texels.y + texels.image->height)
        return false;
    SDL_Rect clip{};
    const bool clipped = SDL_RenderIsClipEnabled(renderer_);
    if (clipped) SDL_RenderGetClipRect(renderer_, &clip);
    SoftwareBlender::Modulation lanes;
    lanes.lanes[static_cast<size_t>(laneOfRed_)] = mod.r;
    lanes.lanes[1] = mod.g;
    lanes.lanes[static_cast<size_t>(laneOfBlue_)] = mod.b;
    lanes.lanes[3] = mod.a;
    ownJobs_.push_back(
        {texels.image,
         {src.x - texels.x, src.y - texels.y, src.w, src.h},
         static_cast<int>(dst.x),
         static_cast<int>(dst.y),
         blend == SDL_BLENDMODE_NONE ? SoftwareBlender::Mode::Copy : SoftwareBlender::Mode::Blend,
         lanes,
         clipped,
         clip});
    return true;
}

void SdlRenderer::RunOwnJobs() {
    if (ownJobs_.empty()) return;
    RunOwnJobs(0, height_);
    ownJobs_.clear();
    std::fill(bandDone_.begin(), bandDone_.end(), 0u);
}

void SdlRenderer::RunOwnJobsUnder(const SDL_FRect& dst) {
    if (ownJobs_.empty()) return;
    // A row to spare on each side: SDL rounds the place of a copy.
    const float top = std::floor(dst.y) - 1, bottom = std::ceil(dst.y + dst.h) + 1;
    if (!(top < bottom) || !std::isfinite(top) || !std::isfinite(bottom)) return RunOwnJobs();
    RunOwnJobs(static_cast<int>(std::max(top, 0.0f)),
               static_cast<int>(std::min(bottom, static_cast<float>(height_))));
}

void SdlRenderer::RunOwnJobs(int top, int bottom) {
    if (ownJobs_.empty()) return;
    SDL_RenderFlush(renderer_);  // what SDL still holds of this frame lands first
    const size_t bands = static_cast<size_t>((height_ + kBandRows - 1) / kBandRows);
    if (bandDone_.size() != bands) bandDone_.assign(bands, 0u);  // a new screen size
    const uint32_t jobs = static_cast<uint32_t>(ownJobs_.size());
    // The bands across top .. bottom with draws still to do, and what those draws cover in them.
    bandsToDo_.clear();
    int64_t pixels = 0;
    for (int b = std::max(top, 0) / kBandRows; b * kBandRows < std::min(bottom, height_); ++b) {
        const int from = b * kBandRows, to = std::min(from + kBandRows, height_);
        int64_t inBand = 0;
        for (uint32_t i = bandDone_[static_cast<size_t>(b)]; i < jobs; ++i) {
            const OwnJob& j = ownJobs_[i];
            const int rows = std::min(to, j.y + j.src.h) - std::max(from, j.y);
            if (rows > 0) inBand += static_cast<int64_t>(rows) * j.src.w;
        }
        if (inBand > 0)
            bandsToDo_.push_back(b);
        else
            bandDone_[static_cast<size_t>(b)] = jobs;
        pixels += inBand;
    }
    // Each band is one piece of work: its rows are written by the hand that takes it and by no
    // other, its draws in order, so the picture is the same however the bands are shared.
    auto band = [&](int index, int hand) {
        const int b = bandsToDo_[static_cast<size_t>(index)];
        const int from = b * kBandRows, to = std::min(from + kBandRows, height_);
        int64_t drawn = 0;
        for (uint32_t i = bandDone_[static_cast<size_t>(b)]; i < jobs; ++i) {
            const OwnJob& j = ownJobs_[i];
            if (j.y >= to || j.y + j.src.h <= from) continue;
            SDL_Rect clip{0, from, width_, to - from};
            if (j.clipped) {
                const int x0 = std::max(clip.x, j.clip.x), y0 = std::max(clip.y, j.clip.y);
                const int x1 = std::min(clip.x + clip.w, j.clip.x + j.clip.w),
                          y1 = std::min(clip.y + clip.h, j.clip.y + j.clip.h);
                if (x1 <= x0 || y1 <= y0) continue;
                clip = {x0, y0, x1 - x0, y1 - y0};
            }
            drawn += SoftwareBlender::Draw(j.image->View(), j.src, screen_, j.x, j.y, j.mode, j.mod, &clip);
        }
        tallies_[static_cast<size_t>(hand)].pixels += drawn;
    };
    const int count = static_cast<int>(bandsToDo_.size());
    if (workers_ && pixels >= kSharedPixels && count > 1) {
        workers_->Run(count, band);
        stats_.bandHands = std::max(stats_.bandHands, workers_->hands());
    } else {
        for (int i = 0; i < count; ++i) band(i, 0);
    }
    for (const int b : bandsToDo_) bandDone_[static_cast<size_t>(b)] = jobs;
    for (Tally& t : tallies_) {
        stats_.ownPixels += t.pixels;
        t.pixels = 0;
    }
}

SDL_Texture* SdlRenderer::TintedPicture(const SpriteCache::Sprite& picture, Modulation tint) {
    if (tint == Modulation{}) return nullptr;
    // A picture rasterised again (or all of them, after a resize) is another picture: its copies go.
    if (tintedRasters_ != sprites_.rasterCount()) {
        Flush();  // waiting copies may come from the tinted copies
        ReleaseTinted();
        tintedRasters_ = sprites_.rasterCount();
    }
    auto it =
        std::find_if(tinted_.begin(), tinted_.end(), [&](const Tinted& t) { return t.picture == &picture; });
    if (it == tinted_.end()) {
        if (tinted_.size() >= kMaxTinted) return nullptr;
        tinted_.push_back({&picture, tint, nullptr, frame_});
        return nullptr;
    }
    if (it->tint != tint) {
        // Still changing (a fade): drawn modulated until it holds.
        if (it->copy) {
            Flush();
            SDL_DestroyTexture(it->copy);
        }
        *it = {&picture, tint, nullptr, frame_};
        return nullptr;
    }
    if (!it->copy && it->lastFrame == frame_ - 1) {
        const SDL_Rect region{picture.x, picture.y, picture.width, picture.height};
        it->copy =
            TintedCopy(renderer_, picture.texture, region, {tint.r, tint.g, tint.b, tint.a}, pictureFormat_);
    }
    it->lastFrame = frame_;
    return it->copy;
}

void SdlRenderer::ReleaseTinted() {
    for (Tinted& t : tinted_)
        if (t.copy) SDL_DestroyTexture(t.copy);
    tinted_.clear();
}

void SdlRenderer::DropIdleTinted() {
    // A copy not drawn in the last frame goes: its picture is hidden or tinted otherwise now.
    std::erase_if(tinted_, [&](const Tinted& t) {
        if (t.lastFrame >= frame_) return false;
        if (t.copy) SDL_DestroyTexture(t.copy);
        return true;
    });
}

void SdlRenderer::DrawRadial(const SpriteCache::Sprite* picture, const Rect& dst, float endAngle,
                             Color color) {
    if (endAngle <= 0) return;
    if (endAngle >= 360) {
        DrawQuad(picture, dst, 0, 0, 1, 1, color);
        return;
    }
    SDL_Texture* texture = picture ? picture->texture : nullptr;
    // Texture coordinates of the picture's corners in its texture (an atlas page holds others too).
    float uLow = 0, vLow = 0, uSpan = 1, vSpan = 1;
    if (int tw = 0, th = 0;
        texture && SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) == 0 && tw > 0 && th > 0) {
        uLow = static_cast<float>(picture->x) / static_cast<float>(tw);
        vLow = static_cast<float>(picture->y) / static_cast<float>(th);
        uSpan = static_cast<float>(picture->width) / static_cast<float>(tw);
        vSpan = static_cast<float>(picture->height) / static_cast<float>(th);
    }
    // A fan from the centre to points on the rectangle's rim, clockwise from the top. The rim's
    // corners are fan points too, so the pie's edge follows the rectangle exactly.
    float hw = dst.width * 0.5f, hh = dst.height * 0.5f;
    float cx = dst.x + hw, cy = dst.y + hh;
    float corner = std::atan2(hw, hh) * 180.0f / std::numbers::pi_v<float>;
    float angles[64];
    int n = 0;
    for (float a = 0; a < endAngle && n < 58; a += kRadialStep) angles[n++] = a;
    for (float c : {corner, 180.0f - corner, 180.0f + corner, 360.0f - corner})
        if (c < endAngle) angles[n++] = c;
    angles[n++] = endAngle;
    std::sort(angles, angles + n);
    SDL_Color col = ToSdl(color);
    SDL_Vertex v[65];
    v[0] = {{cx, cy}, col, {uLow + 0.5f * uSpan, vLow + 0.5f * vSpan}};
    for (int i = 0; i < n; ++i) {
        float rad = angles[i] * std::numbers::pi_v<float> / 180.0f;
        float dx = std::sin(rad), dy = -std::cos(rad);
        float t = std::min(std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e30f,
                           std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e30f);
        float px = cx + dx * t, py = cy + dy * t;
        v[i + 1] = {{px, py},
                    col,
                    {uLow + (px - dst.x) / dst.width * uSpan, vLow + (py - dst.y) / dst.height * vSpan}};
    }
    int indices[64 * 3];
    int k = 0;
    for (int i = 1; i < n; ++i) {
        indices[k++] = 0;
        indices[k++] = i;
        indices[k++] = i + 1;
    }
    Flush();
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_RenderGeometry(renderer_, texture, v, n + 1, indices, k);
}

void SdlRenderer::DrawImage(const Image& image, const Rect& screenRect) {
    Color color = image.drawColor();
    if (color.a <= 0 || screenRect.width <= 0 || screenRect.height <= 0) return;
    if (Offscreen(screenRect, width_, height_)) return;
    const SpriteCache::Sprite* s = nullptr;
    Rect rect = screenRect;
    bool clipped = false;
    if (!image.sprite.empty()) {
        Vec2 vb = sprites_.ViewBox(image.sprite);
        if (image.envelopeAspect) {
            rect = Fit(rect, vb, true);
            clipped = true;
        } else if (image.preserveAspect) {
            rect = Fit(rect, vb);
        }
        s = sprites_.Get(image.sprite, rect.width, rect.height);
        if (!s) return;
        if (CoversScreen(rect, width_, height_) && vb.y > 0 &&
            !SameAspect(rect.width / rect.height, vb.x / vb.y))
            stats_.problems.push_back("picture '" + image.sprite + "' fills the screen at aspect " +
                                      Aspect(rect.width / rect.height) + ", its own is " +
                                      Aspect(vb.x / vb.y));
    }
    SDL_Texture* texture = s ? s->texture : nullptr;
    float fill = image.VisibleFill();
    if (fill <= 0) return;
    if (clipped) {
        SDL_Rect clip{static_cast<int>(std::lround(screenRect.x)),
                      static_cast<int>(std::lround(screenRect.y)),
                      static_cast<int>(std::lround(screenRect.width)),
                      static_cast<int>(std::lround(screenRect.height))};
        Flush();
        SDL_RenderSetClipRect(renderer_, &clip);
    }
    if (image.type == Image::Type::Filled && image.fillMethod == Image::FillMethod::Radial360) {
        DrawRadial(s, rect, image.RadialEndAngle(), color);
    } else {
        DrawQuad(s, image.FilledRect(rect), 0, 0, image.type == Image::Type::Filled ? fill : 1.0f, 1, color);
    }
    if (clipped) SDL_RenderSetClipRect(renderer_, nullptr);
    const int seq = ++drawSeq_;
    if (texture) drawnImages_.push_back({&image.object(), clipped ? screenRect : rect, seq});
    if (CoversScreen(rect, width_, height_)) shades_.push_back(seq);
    ++stats_.graphics;
}

void SdlRenderer::DrawRawImage(const RawImage& raw, const Rect& rect) {
    Color color = raw.drawColor();
    if (color.a <= 0 || rect.width <= 0 || rect.height <= 0 || Offscreen(rect, width_, height_)) return;
    SDL_Texture* texture = nullptr;
    const SpriteCache::Sprite* picture = nullptr;
    SDL_Rect region{};  // where the picture lies in the texture
    if (raw.runtimeTexture) {
        texture = runtime_.Get(raw.runtimeTexture);
        if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &region.w, &region.h) != 0) return;
    } else if (!raw.texture.empty()) {
        const SpriteCache::Sprite* s = sprites_.Get(raw.texture);
        if (!s) return;
        picture = s;
        texture = s->texture;
        region = RegionOf(*s);
    }
    Rect uv = raw.uvRect;
    if (texture && raw.keepTextureAspect && region.w > 0 && region.h > 0)
        uv.width = uv.height * (rect.width / rect.height) *
                   (static_cast<float>(region.h) / static_cast<float>(region.w));
    if (texture && CoversScreen(rect, width_, height_) && uv.width > 0 && uv.height > 0) {
        Vec2 vb = sprites_.ViewBox(raw.texture);
        float drawn = (rect.width / uv.width) / (rect.height / uv.height);
        if (vb.y > 0 && !SameAspect(drawn, vb.x / vb.y))
            stats_.problems.push_back("picture '" + raw.texture + "' fills the screen at aspect " +
                                      Aspect(drawn) + ", its own is " + Aspect(vb.x / vb.y));
    }
    if (!texture || !(uv.width > 0) || !(uv.height > 0)) {
        if (!texture) DrawQuad(nullptr, rect, 0, 0, 1, 1, color);
        return;
    }
    // SDL clamps texture coordinates, so the repeat is drawn as one copy per texture tile the uv
    // rectangle covers, each of whole texels. uv's y runs up from the texture's bottom; SDL's rows
    // run down. A layer drawn at its texture's size (the backdrops) lands at one pixel per texel, so
    // SDL copies it without scaling.
    const int tw = region.w, th = region.h;
    if (tw <= 0 || th <= 0) return;
    Tint(texture, color);
    float bottom = rect.y + rect.height;
    TileAxis(uv.x, uv.width, tw, rect.x, rect.width, kMaxTiles, [&](int sx, int sw, float x, float w) {
        float left = std::round(x), right = std::round(x + w);
        if (right <= left) return;
        TileAxis(uv.y, uv.height, th, 0.0f, rect.height, kMaxTiles, [&](int sy, int sh, float up, float h) {
            // `up` is measured up from the rectangle's bottom; rows of the texture count down.
            float lower = std::round(bottom - up), upper = std::round(bottom - up - h);
            if (lower <= upper) return;
            SDL_Rect src{region.x + sx, region.y + th - sy - sh, sw, sh};
            SDL_FRect dst{left, upper, right - left, lower - upper};
            if (picture) {
                CopyPicture(*picture, src, dst);
            } else {
                // A runtime texture may be made again by the next Get: drawn at once.
                Flush();
                SDL_RenderCopyF(renderer_, texture, &src, &dst);
            }
        });
    });
    ++stats_.graphics;
}

void SdlRenderer::DrawText(const Text& text, const SceneObject& object) {
    Color color = text.drawColor();
    const std::string& shown = text.DisplayText();
    if (shown.empty() || color.a <= 0) return;
    RectTransform::Placement p = RectTransform::PlacementOf(object);
    if (!p.canvas) return;
    Rect rect = RectTransform::ToScreen(p);
    float scale = std::abs(p.scale.y);
    if (!(scale > 0.0f) || Offscreen(rect, width_, height_)) return;
    // Rendered at the label's unscaled size and drawn scaled, so a window's open animation does not
    // render its labels again every frame; the box is fitted unscaled for the same reason.
    float sf = p.canvas->ScaleFactor();
    float boxW = rect.width / scale, boxH = rect.height / scale;
    int pixelSize = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * sf));
    int wrap = text.singleLine ? 0 : static_cast<int>(std::floor(boxW));
    auto align = text.align == Text::Align::Left    ? TextCache::Align::Left
                 : text.align == Text::Align::Right ? TextCache::Align::Right
                                                    : TextCache::Align::Center;
    if (text.bestFit) pixelSize = FitSize(text, shown, boxW, boxH, wrap, sf, align);
    const TextCache::Rendered* r = texts_.Get(shown, pixelSize, text.bold, wrap, align);
    if (!r) return;
    float w = r->width * scale, h = r->height * scale;
    float x = text.align == Text::Align::Left    ? rect.x
              : text.align == Text::Align::Right ? rect.x + rect.width - w
                                                 : rect.x + (rect.width - w) * 0.5f;
    SDL_FRect dst = Snapped(x, rect.y + (rect.height - h) * 0.5f, w, h, r->width, r->height);
    SettlePending();
    RunOwnJobsUnder(dst);
    Tint(r->texture, color);
    SDL_RenderCopyF(renderer_, r->texture, nullptr, &dst);
    ++stats_.graphics;
    // A pixel of slack: the drawn copy lands on whole pixels.
    if (r->width > boxW + 1.0f || r->height > boxH + 1.0f)
        stats_.problems.push_back(LabelName(text, shown) + " draws " + Size(r->width, r->height) +
                                  " px, out of its box of " + Size(boxW, boxH) + " px");
    drawnTexts_.push_back({&object, {dst.x, dst.y, dst.w, dst.h}, ++drawSeq_});
}

int SdlRenderer::FitSize(const Text& text, const std::string& shown, float boxW, float boxH, int wrap,
                         float sf, TextCache::Align align) {
    int largest = std::max(1, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * sf)));
    int smallest =
        std::clamp(static_cast<int>(std::lround(static_cast<float>(text.minFontSize) * sf)), 1, largest);
    std::string key = shown + '\x1f' + std::to_string(largest) + ',' + std::to_string(smallest) + ',' +
                      std::to_string(std::lround(boxW)) + ',' + std::to_string(std::lround(boxH)) + ',' +
                      std::to_string(wrap) + (text.bold ? "b" : "r") +
                      std::to_string(static_cast<int>(align));
    if (auto it = fitSizes_.find(key); it != fitSizes_.end()) return it->second;
    // A label whose text changes every frame (a counter) must not grow the table without end.
    if (fitSizes_.size() > 512) fitSizes_.clear();
    auto fits = [&](int px) {
        const TextCache::Rendered* r = texts_.Get(shown, px, text.bold, wrap, align);
        return !r || (r->width <= boxW + 1.0f && r->height <= boxH + 1.0f);
    };
    int px = largest;
    if (!fits(px)) {
        // Glyphs scale about linearly with the size: start near the answer and step down.
        const TextCache::Rendered* r = texts_.Get(shown, px, text.bold, wrap, align);
        float k =
            r ? std::min(boxW / static_cast<float>(r->width), boxH / static_cast<float>(r->height)) : 1.0f;
        px = std::clamp(static_cast<int>(std::floor(static_cast<float>(largest) * k)), smallest, largest);
        while (px > smallest && !fits(px)) px = std::max(smallest, px - std::max(1, px / 24));
        if (!fits(px)) {
            std::string name = LabelName(text, shown);
            if (unfitLogged_.insert(name + Size(boxW, boxH)).second)
                Log::Error("TEXT: " + name + " does not fit its box of " + Size(boxW, boxH) +
                           " px even at its smallest size: '" + shown + "'");
        }
    }
    fitSizes_[key] = px;
    return px;
}

void SdlRenderer::CheckLabelsAgainstIcons() {
    for (const Drawn& t : drawnTexts_) {
        const SceneObject* parent = t.object->parent();
        for (const Drawn& i : drawnImages_) {
            // A sibling's picture, not the button or panel the label sits on, nor a backdrop
            // behind the whole label.
            if (i.object == parent || i.object->parent() != parent) continue;
            if (Contains(i.rect, t.rect) || !Overlap(i.rect, t.rect)) continue;
            stats_.problems.push_back("label '" + t.object->name() + "' covers '" + i.object->name() +
                                      "' beside it");
        }
    }
}

void SdlRenderer::CheckButtonsOverLabels() {
    auto inside = [](const SceneObject* o, const SceneObject* ancestor) {
        for (; o; o = o->parent())
            if (o == ancestor) return true;
        return false;
    };
    for (const Drawn& t : drawnTexts_) {
        // Round buttons fill their square's corners with nothing: only a real bite into the text
        // counts.
        const float bite = t.rect.height / 4;
        for (const Drawn& i : drawnImages_) {
            if (i.seq < t.seq || !i.object->GetScript<Button>() || inside(t.object, i.object)) continue;
            const float w =
                std::min(t.rect.x + t.rect.width, i.rect.x + i.rect.width) - std::max(t.rect.x, i.rect.x);
            const float h =
                std::min(t.rect.y + t.rect.height, i.rect.y + i.rect.height) - std::max(t.rect.y, i.rect.y);
            if (w <= bite || h <= bite) continue;
            if (std::any_of(shades_.begin(), shades_.end(), [&](int s) { return s > t.seq && s < i.seq; }))
                continue;
            stats_.problems.push_back("label '" + t.object->name() + "' is under button '" +
                                      i.object->name() + "' drawn over it");
        }
    }
}

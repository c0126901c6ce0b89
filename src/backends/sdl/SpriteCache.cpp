#include "backends/sdl/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "engine/ui/SpriteSizes.h"
#include "platform/Log.h"
#include "platform/TextFile.h"

namespace fs = std::filesystem;

namespace {
constexpr float kWorldUnitsPerViewBox = 1.0f / 100.0f;
constexpr float kReferenceCanvasHeight = 1440.0f;
constexpr int kMaxTextureSide = 4096;
// A sprite drawn this much larger than its texture is rasterised again (smaller growth is not
// visible and would re-rasterise animated scales every few frames).
constexpr float kGrowThreshold = 1.15f;
// A drawn size this close to a texture's size is drawn at the texture's size (an unscaled blit),
// so a sprite drawn a fraction of a pixel larger than its base size is not rasterised again.
constexpr float kSnapPixels = 1.0f;

// Reads a number attribute such as viewBox="0 0 1200 800" or width="8".
bool ReadViewBox(const std::string& svg, Vec2& out) {
    auto tagEnd = svg.find('>', svg.find("<svg"));
    std::string head = svg.substr(0, tagEnd == std::string::npos ? svg.size() : tagEnd);
    auto vb = head.find("viewBox=\"");
    if (vb != std::string::npos) {
        std::string values = head.substr(vb + 9, head.find('"', vb + 9) - (vb + 9));
        std::replace(values.begin(), values.end(), ',', ' ');
        std::istringstream in(values);
        float x = 0, y = 0, w = 0, h = 0;
        if (in >> x >> y >> w >> h && w > 0 && h > 0) {
            out = {w, h};
            return true;
        }
    }
    auto attr = [&](const char* name, float& v) {
        auto p = head.find(std::string(" ") + name + "=\"");
        if (p == std::string::npos) return false;
        v = std::strtof(head.c_str() + p + std::char_traits<char>::length(name) + 3, nullptr);
        return v > 0;
    };
    float w = 0, h = 0;
    if (attr("width", w) && attr("height", h)) {
        out = {w, h};
        return true;
    }
    return false;
}
}  // namespace

SpriteCache::~SpriteCache() {
    ReleaseTextures();
    for (auto& [name, a] : ahead_)
        if (SDL_Surface* surface = a.picture.get().surface) SDL_FreeSurface(surface);
    aheadBatches_.clear();  // their threads have ended: every picture above was made
}

int SpriteCache::LoadAll(const std::string& spritesDir) {
    int count = 0;
    std::error_code ec;
    for (const char* folder : {"world", "ui"}) {
        fs::path dir = fs::path(spritesDir) / folder;
        if (!fs::is_directory(dir, ec)) {
            Log::Error(std::string("RENDER: sprite folder '") + dir.string() + "' does not exist");
            continue;
        }
        for (const auto& file : fs::directory_iterator(dir, ec)) {
            if (file.path().extension() != ".svg") continue;
            // A file that cannot be read is a sprite without a viewBox (logged, never drawn).
            std::string bytes;
            if (!TextFile::Read(file.path().string(), bytes, nullptr)) bytes.clear();
            AddSvg(std::string(folder) + "/" + file.path().stem().string(), std::move(bytes));
            ++count;
        }
    }
    return count;
}

void SpriteCache::AddSvg(std::string name, std::string bytes) {
    // A picture still being made from the bytes this replaces is waited for and dropped.
    if (auto a = ahead_.find(name); a != ahead_.end()) {
        if (SDL_Surface* surface = a->second.picture.get().surface) SDL_FreeSurface(surface);
        ahead_.erase(a);
    }
    Entry e;
    e.bytes = std::move(bytes);
    if (!ReadViewBox(e.bytes, e.viewBox)) {
        Log::Error("RENDER: sprite '" + name + "' has no viewBox or width/height; it is not drawn");
        e.failed = true;
    }
    e.sprite.viewBox = e.viewBox;
    if (!e.failed && (name.rfind("ui/", 0) == 0 || IsFullScreenLayer(name)))
        SpriteSizes::Set(name, e.viewBox);
    auto it = svgs_.find(name);
    if (it != svgs_.end()) {
        DropOwnTextures(it->second);
        it->second = std::move(e);
    } else {
        svgs_.emplace(std::move(name), std::move(e));
    }
}

Vec2 SpriteCache::ViewBox(std::string_view name) const {
    auto it = svgs_.find(name);
    return it == svgs_.end() ? Vec2{} : it->second.viewBox;
}

bool SpriteCache::IsFullScreenLayer(std::string_view name) {
    // The moon hangs in the far layer's sky and is sized in the same canvas units.
    return name == "world/bg_far" || name == "world/bg_mid" || name == "world/bg_near" ||
           name == "world/bad_overlay" || name == "world/bg_moon";
}

float SpriteCache::BaseScale(std::string_view name) const {
    if (name.rfind("ui/", 0) == 0 || IsFullScreenLayer(name))
        return static_cast<float>(screenHeight_) / kReferenceCanvasHeight;
    return kWorldUnitsPerViewBox * pixelsPerUnit_;
}

void SpriteCache::BeginFrame(SDL_Renderer* renderer, int screenWidth, int screenHeight, float pixelsPerUnit) {
    DestroyRetired();
    if (renderer != renderer_ || screenWidth != screenWidth_ || screenHeight != screenHeight_ ||
        pixelsPerUnit != pixelsPerUnit_)
        ReleaseTextures();
    renderer_ = renderer;
    screenWidth_ = screenWidth;
    screenHeight_ = screenHeight;
    pixelsPerUnit_ = pixelsPerUnit;
}

void SpriteCache::ReleaseTextures() {
    for (auto& [name, e] : svgs_) {
        DropOwnTextures(e);
        e.sprite.texture = nullptr;
        e.sprite.pixels.reset();
        e.packed = false;
    }
    for (Page& p : pages_) SDL_DestroyTexture(p.texture);
    pages_.clear();
    DestroyRetired();
}

void SpriteCache::DestroyRetired() {
    for (SDL_Texture* t : retired_) SDL_DestroyTexture(t);
    retired_.clear();
}

const SpriteCache::Sprite* SpriteCache::Get(std::string_view name, float drawnWidth, float drawnHeight) {
    auto it = svgs_.find(name);
    if (it == svgs_.end()) {
        if (std::find(missingLogged_.begin(), missingLogged_.end(), name) == missingLogged_.end()) {
            missingLogged_.emplace_back(name);
            Log::Error("RENDER: no sprite '" + std::string(name) + "' (assets/sprites/" + std::string(name) +
                       ".svg)");
        }
        return nullptr;
    }
    Entry& e = it->second;
    if (e.failed || !renderer_) return nullptr;
    if (e.sprite.texture && drawnWidth <= e.sprite.width * kGrowThreshold &&
        drawnHeight <= e.sprite.height * kGrowThreshold)
        return &e.sprite;
    float want = BaseScale(name);
    want =
        std::max({want, (drawnWidth - kSnapPixels) / e.viewBox.x, (drawnHeight - kSnapPixels) / e.viewBox.y});
    float maxScale = kMaxTextureSide / std::max(e.viewBox.x, e.viewBox.y);
    want = std::min(want, maxScale);
    // Rounded, not ceiled: a base size of 432.0001 pixels is a 432-pixel texture.
    int w = std::max(1, static_cast<int>(std::lround(e.viewBox.x * want)));
    int h = std::max(1, static_cast<int>(std::lround(e.viewBox.y * want)));
    if (!Rasterise(it->first, e, w, h)) return nullptr;
    return &e.sprite;
}

bool SpriteCache::Rasterise(const std::string& name, Entry& e, int w, int h) {
    const std::string& bytes = e.bytes;
    // SDL_image keeps the picture's proportions within w × h (the smaller scale, sizes ceiled).
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    AheadPicture ahead = TakeAhead(name, w, h);
    SDL_Surface* surface = ahead.surface;
    if (!surface) surface = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!surface) {
        Log::Error("RENDER: cannot rasterise sprite '" + name + "': " + IMG_GetError());
        e.failed = true;
        return false;
    }
    if (textureFormat_ != 0 && surface->format->format != textureFormat_) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, textureFormat_, 0);
        if (converted) {
            SDL_FreeSurface(surface);
            surface = converted;
            ahead.measured = false;
            ahead.pixels.reset();
        } else {
            Log::Error("RENDER: cannot convert sprite '" + name +
                       "' to the screen's format: " + SDL_GetError());
        }
    }
    DropOwnTextures(e);
    e.sprite.texture = nullptr;
    if (ahead.measured) {
        e.sprite.cover = std::move(ahead.coverage.cover);
        e.sprite.coverColumns = ahead.coverage.coverColumns;
        e.sprite.coverRows = ahead.coverage.coverRows;
    } else {
        MeasureCoverage(surface, e.sprite);
    }
    if (ahead.pixels && keepPixels_ && textureFormat_ != 0 && surface->format->format == textureFormat_)
        e.sprite.pixels = std::move(ahead.pixels);
    else
        KeepPixels(surface, e.sprite);
    // A picture drawn larger again takes a new rectangle; its old one stays unused until the
    // pages go (a resize), which is rare and bounded by the threshold of growth.
    e.packed = Pack(surface, e.sprite);
    if (!e.packed) {
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
        if (!texture) {
            Log::Error("RENDER: cannot make a texture of sprite '" + name + "': " + SDL_GetError());
            SDL_FreeSurface(surface);
            e.failed = true;
            return false;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        e.sprite.texture = texture;
        e.sprite.x = e.sprite.y = 0;
        e.sprite.width = surface->w;
        e.sprite.height = surface->h;
    }
    SDL_FreeSurface(surface);
    ++rasterCount_;
    return true;
}

void SpriteCache::RasteriseAhead(const std::vector<std::string>& names, int screenHeight, uint32_t format,
                                 bool keepPixels) {
    // The small pictures' jobs, done in order by one thread.
    struct Job {
        const std::string* name;
        const std::string* bytes;
        int width, height;
        std::promise<AheadPicture> done;
    };
    std::vector<Job> small;
    for (const std::string& name : names) {
        auto it = svgs_.find(name);
        const bool canvasSized = IsFullScreenLayer(name) || name.rfind("ui/", 0) == 0;
        if (it == svgs_.end() || !canvasSized || ahead_.count(name) || screenHeight <= 0) continue;
        // The base size Get asks for on this screen.
        const Vec2 box = it->second.viewBox;
        const float scale = std::min(static_cast<float>(screenHeight) / kReferenceCanvasHeight,
                                     kMaxTextureSide / std::max(box.x, box.y));
        Ahead& a = ahead_[name];
        a.width = std::max(1, static_cast<int>(std::lround(box.x * scale)));
        a.height = std::max(1, static_cast<int>(std::lround(box.y * scale)));
        // The bytes stay where they are (svgs_ is not changed while a picture is made from them).
        const std::string* bytes = &it->second.bytes;
        if (a.width * a.height < kMinCoveredTexels) {
            small.push_back({&it->first, bytes, a.width, a.height, {}});
            a.picture = small.back().done.get_future();
            continue;
        }
        try {
            a.picture = std::async(std::launch::async, [bytes, name, format, keepPixels, cache = pictures_,
                                                        w = a.width, h = a.height] {
                return MakeAhead(name, *bytes, w, h, format, keepPixels, cache);
            });
        } catch (const std::system_error&) {
            ahead_.erase(name);  // no thread: the first draw rasterises it
        }
    }
    if (small.empty()) return;
    std::vector<std::string> smallNames;
    for (const Job& j : small) smallNames.push_back(*j.name);
    try {
        aheadBatches_.push_back(
            std::async(std::launch::async, [jobs = std::move(small), format, keepPixels]() mutable {
                for (Job& j : jobs) {
                    try {
                        j.done.set_value(MakeAhead(*j.name, *j.bytes, j.width, j.height, format, keepPixels,
                                                   PictureCache()));
                    } catch (...) {
                        j.done.set_value({});  // the first draw rasterises it
                    }
                }
            }));
    } catch (const std::system_error&) {
        for (const std::string& name : smallNames) ahead_.erase(name);
    }
}

SpriteCache::AheadPicture SpriteCache::MakeAhead(const std::string& name, const std::string& bytes, int w,
                                                 int h, uint32_t format, bool keepPixels,
                                                 const PictureCache& cache) {
    AheadPicture made;
    made.surface = cache.Load(name, bytes, w, h, &made.problem);
    if (!made.surface) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        made.surface = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
        if (rw) SDL_RWclose(rw);
        // A failure to keep it costs the next start the rasterising, nothing else.
        std::string stored;
        if (made.surface && cache.enabled() && !cache.Store(name, bytes, w, h, made.surface, &stored) &&
            made.problem.empty())
            made.problem = stored;
    }
    if (!made.surface) return made;
    // What the first draw would do next, done here: the conversion to the screen's format (the
    // cache keeps the rasteriser's own) and the coverage tiles.
    if (format != 0 && made.surface->format->format != format) {
        if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(made.surface, format, 0)) {
            SDL_FreeSurface(made.surface);
            made.surface = converted;
        }
    }
    MeasureCoverage(made.surface, made.coverage);
    made.measured = true;
    if (keepPixels && format != 0 && made.surface->format->format == format &&
        (!SDL_MUSTLOCK(made.surface) || SDL_LockSurface(made.surface) == 0)) {
        made.pixels = SoftwareBlender::Image::Make(made.surface->pixels, made.surface->pitch, made.surface->w,
                                                   made.surface->h);
        if (SDL_MUSTLOCK(made.surface)) SDL_UnlockSurface(made.surface);
    }
    return made;
}

SpriteCache::AheadPicture SpriteCache::TakeAhead(const std::string& name, int w, int h) {
    auto it = ahead_.find(name);
    if (it == ahead_.end()) return {};
    AheadPicture made = it->second.picture.get();
    if (!made.problem.empty()) Log::Info(made.problem);
    const bool fits = it->second.width == w && it->second.height == h;
    ahead_.erase(it);
    if (fits && made.surface) {
        ++aheadTaken_;
        return made;
    }
    if (made.surface) SDL_FreeSurface(made.surface);
    return {};
}

int SpriteCache::AtlasPageHeight(int screenHeight) {
    // A whole run's sprites took 855 of 2048 rows at 720 pixels tall, growing with the square of
    // the screen's height: a page about that large, to a power of two, holds them all, without
    // clearing the rows a smaller screen never fills (a new texture's texels are cleared: 16 MB
    // for a whole page, a large part of the first frame).
    // Never less than the largest packed picture with its border.
    const double rows = 855.0 * (screenHeight / 720.0) * (screenHeight / 720.0);
    return rows > kAtlasSide / 2 ? kAtlasSide : kAtlasSide / 2;
}

void SpriteCache::DropOwnTextures(Entry& e) {
    if (e.sprite.texture && !e.packed) retired_.push_back(e.sprite.texture);
}

void SpriteCache::MeasureCoverage(SDL_Surface* surface, Sprite& sprite) {
    sprite.cover.clear();
    sprite.coverColumns = sprite.coverRows = 0;
    const SDL_PixelFormat* f = surface->format;
    if (f->BytesPerPixel != 4 || f->Amask == 0 || surface->w * surface->h < kMinCoveredTexels) return;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    const int t = kCoverageTile;
    sprite.coverColumns = (surface->w + t - 1) / t;
    sprite.coverRows = (surface->h + t - 1) / t;
    // Per tile: whether some texel is not transparent, and whether some texel is not opaque.
    std::vector<uint8_t> seen(static_cast<size_t>(sprite.coverColumns * sprite.coverRows), 0);
    const auto* bytes = static_cast<const uint8_t*>(surface->pixels);
    for (int y = 0; y < surface->h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(bytes + static_cast<ptrdiff_t>(y) * surface->pitch);
        uint8_t* tiles = seen.data() + static_cast<ptrdiff_t>(y / t) * sprite.coverColumns;
        for (int x = 0; x < surface->w; ++x) {
            const uint32_t a = row[x] & f->Amask;
            tiles[x / t] |= (a != 0 ? 1 : 0) | (a != f->Amask ? 2 : 0);
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    sprite.cover.reserve(seen.size());
    for (uint8_t v : seen)
        sprite.cover.push_back(v == 1   ? Sprite::Cover::Opaque
                               : v == 2 ? Sprite::Cover::Clear
                                        : Sprite::Cover::Mixed);
}

void SpriteCache::KeepPixels(SDL_Surface* surface, Sprite& sprite) const {
    sprite.pixels.reset();
    // Only texels in the format asked for: they are blended as the screen's own.
    if (!keepPixels_ || textureFormat_ == 0 || surface->format->format != textureFormat_) return;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    sprite.pixels = SoftwareBlender::Image::Make(surface->pixels, surface->pitch, surface->w, surface->h);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

bool SpriteCache::Pack(SDL_Surface* surface, Sprite& sprite) {
    const int w = surface->w, h = surface->h;
    if (w > kMaxPackedSide || h > kMaxPackedSide) return false;
    const int cellW = w + 2, cellH = h + 2;  // with the border
    // Pages keep the pixel format SDL would give the picture's own texture: the software renderer
    // blends each format with its own routine, and their roundings differ.
    const Uint32 format = surface->format->format;
    if (SDL_BITSPERPIXEL(format) != 32 || !SDL_ISPIXELFORMAT_ALPHA(format)) return false;
    // The last page of that format: its shelf if the rectangle fits there, else a new shelf, else a
    // new page.
    Page* page = nullptr;
    for (Page& p : pages_)
        if (p.format == format) page = &p;
    if (page && page->shelfX + cellW > kAtlasSide) {
        page->shelfY += page->shelfHeight;
        page->shelfX = page->shelfHeight = 0;
    }
    if (!page || page->shelfY + cellH > page->height) {
        const int height = AtlasPageHeight(screenHeight_);
        SDL_Texture* texture =
            SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, kAtlasSide, height);
        if (!texture) return false;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        pages_.push_back({texture, format, height});
        page = &pages_.back();
    }
    SDL_Surface* cell = SDL_CreateRGBSurfaceWithFormat(0, cellW, cellH, 32, format);
    if (!cell) return false;
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
    SDL_Rect inner{1, 1, w, h};
    bool ok = SDL_BlitSurface(surface, nullptr, cell, &inner) == 0;
    if (ok) {
        // The border repeats the picture's outermost texels, as a texture's own edge is clamped.
        auto* px = static_cast<Uint32*>(cell->pixels);
        const int pitch = cell->pitch / 4;
        for (int y = 1; y <= h; ++y) {
            px[y * pitch] = px[y * pitch + 1];
            px[y * pitch + w + 1] = px[y * pitch + w];
        }
        std::copy(px + pitch, px + 2 * pitch, px);
        std::copy(px + h * pitch, px + (h + 1) * pitch, px + (h + 1) * pitch);
        SDL_Rect at{page->shelfX, page->shelfY, cellW, cellH};
        ok = SDL_UpdateTexture(page->texture, &at, cell->pixels, cell->pitch) == 0;
    }
    SDL_FreeSurface(cell);
    if (!ok) return false;
    sprite.texture = page->texture;
    sprite.x = page->shelfX + 1;
    sprite.y = page->shelfY + 1;
    sprite.width = w;
    sprite.height = h;
    page->shelfX += cellW;
    page->shelfHeight = std::max(page->shelfHeight, cellH);
    return true;
}

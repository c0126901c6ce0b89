/*
 * Turns strings into textures and keeps them until they go unused. Get looks a label up and, on a
 * miss, takes a font from Font, renders a surface and uploads it to the renderer handed to
 * BeginFrame, so BeginFrame must run before Get can return anything. BeginFrame also advances the
 * frame counter that Get stamps on entries and that decides which ones expire.
 */
#include "backends/sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/Log.h"

namespace {
// Frames a label's texture survives without being drawn (a few seconds at 60 frames a second):
// a counter that changes every frame would otherwise keep every old value alive.
constexpr uint64_t kUnusedFrames = 180;
constexpr int kMaxPixelSize = 1024;
}  // namespace

TextCache::~TextCache() {
    ReleaseTextures();
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
}

bool TextCache::SetFontFolder(const std::string& folder) {
    folder_ = folder;
    fontMissingLogged_ = false;
    return Font(16, false) != nullptr;
}

// When nothing opens, nullptr is stored for that size and boldness, so later draws do not try the
// disk again.
TTF_Font* TextCache::Font(int pixelSize, bool bold) {
    auto key = std::make_pair(pixelSize, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("RENDER: SDL_ttf cannot start: ") + TTF_GetError());
        return fonts_[key] = nullptr;
    }
    std::string path = folder_ + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font && bold) font = Font(pixelSize, false);  // a missing bold face falls back to regular
    if (!font && !fontMissingLogged_) {
        fontMissingLogged_ = true;
        Log::Error("RENDER: cannot open font '" + path + "': " + TTF_GetError() + "; labels are not drawn");
    }
    return fonts_[key] = font;
}

void TextCache::BeginFrame(SDL_Renderer* renderer) {
    if (renderer != renderer_) ReleaseTextures();
    renderer_ = renderer;
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // An entry last used in frame 100 survives frame 280 and goes in frame 281.
        if (frame_ - it->second.lastUsed > kUnusedFrames) {
            if (it->second.rendered.texture) SDL_DestroyTexture(it->second.rendered.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextCache::ReleaseTextures() {
    for (auto& [key, e] : entries_)
        if (e.rendered.texture) SDL_DestroyTexture(e.rendered.texture);
    entries_.clear();
}

// The result points into a map node, which stays put when other labels are added; it is valid
// until BeginFrame expires the entry or ReleaseTextures runs.
const TextCache::Rendered* TextCache::Get(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                                          Align align) {
    if (text.empty() || pixelSize <= 0 || !renderer_) return nullptr;
    // Clamped before the key is built, so sizes 1024 and 2000 share one entry.
    if (pixelSize > kMaxPixelSize) pixelSize = kMaxPixelSize;
    if (wrapWidth < 0) wrapWidth = 0;
    Key key{text, pixelSize, bold, wrapWidth, static_cast<int>(align)};
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second.rendered.texture ? &it->second.rendered : nullptr;
    }
    // Inserted before rendering, so a failure leaves an entry without a texture and is not retried
    // or logged again while the label is asked for each frame.
    Entry& e = entries_[key];
    e.lastUsed = frame_;
    TTF_Font* font = Font(pixelSize, bold);
    if (!font) return nullptr;
    // Alignment is state of the font, which labels of differing alignment share, so it is set
    // before each rendering.
    TTF_SetFontWrappedAlign(font, align == Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                          : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                          static_cast<Uint32>(wrapWidth));
    ++renderCount_;
    if (!surface) {
        Log::Error("RENDER: cannot render text '" + text + "': " + TTF_GetError());
        return nullptr;
    }
    e.rendered.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    e.rendered.width = surface->w;
    e.rendered.height = surface->h;
    SDL_FreeSurface(surface);
    if (!e.rendered.texture) return nullptr;
    SDL_SetTextureBlendMode(e.rendered.texture, SDL_BLENDMODE_BLEND);
    return &e.rendered;
}

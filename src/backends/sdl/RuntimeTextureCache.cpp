/*
 * Mirrors runtime textures into SDL textures, found by the runtime texture's id. BeginFrame has to
 * come before Get, because Get creates on the renderer stored there and returns nullptr while none
 * is set. Within a frame, Get compares an entry's shape and revision with the source to decide
 * between remaking, uploading and plain reuse. EndFrame then sweeps out expired sources, and a
 * change of renderer or destruction empties the whole map.
 */
#include "backends/sdl/RuntimeTextureCache.h"

#include <SDL.h>

#include <string>

#include "platform/Log.h"

RuntimeTextureCache::~RuntimeTextureCache() {
    ReleaseTextures();
}

void RuntimeTextureCache::BeginFrame(SDL_Renderer* renderer) {
    if (renderer != renderer_) ReleaseTextures();
    renderer_ = renderer;
}

SDL_Texture* RuntimeTextureCache::Get(const std::shared_ptr<RuntimeTexture>& texture) {
    if (!texture || !renderer_ || texture->width() <= 0 || texture->height() <= 0) return nullptr;
    // SDL_UpdateTexture reads RowBytes() for each row without knowing the buffer's length, so a
    // buffer shorter than all rows is turned away here.
    if (texture->pixels().size() < texture->RowBytes() * static_cast<size_t>(texture->height()))
        return nullptr;
    Entry& e = entries_[texture->id()];
    const bool reshaped = e.texture && (e.width != texture->width() || e.height != texture->height() ||
                                        e.format != texture->format());
    // An SDL texture's size and format are fixed at creation, so a changed shape needs a new one,
    // not just an upload.
    if (reshaped) {
        SDL_DestroyTexture(e.texture);
        e.texture = nullptr;
    }
    if (!e.texture) {
        const Uint32 format = texture->format() == RuntimeTexture::Format::RGB24 ? SDL_PIXELFORMAT_RGB24
                                                                                 : SDL_PIXELFORMAT_ABGR8888;
        e.texture = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, texture->width(),
                                      texture->height());
        if (!e.texture) {
            Log::Error(std::string("RENDER: cannot make a runtime texture: ") + SDL_GetError());
            // Leaves no empty entry behind, so the next Get starts over; `e` dangles from here on.
            entries_.erase(texture->id());
            return nullptr;
        }
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        e.source = texture;
        e.width = texture->width();
        e.height = texture->height();
        e.format = texture->format();
        e.revision = texture->revision() - 1;  // forces the first upload
    }
    if (e.revision != texture->revision()) {
        SDL_UpdateTexture(e.texture, nullptr, texture->pixels().data(),
                          static_cast<int>(texture->RowBytes()));
        e.revision = texture->revision();
        ++uploads_;
    }
    return e.texture;
}

void RuntimeTextureCache::EndFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void RuntimeTextureCache::ReleaseTextures() {
    for (auto& [id, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    entries_.clear();
}

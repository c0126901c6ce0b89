#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/RuntimeTexture.h"

struct SDL_Renderer;
struct SDL_Texture;

/// The SDL textures of the game's runtime textures: one streaming texture per runtime texture,
/// re-uploaded only when the runtime texture's revision moved (or its size or format changed).
/// Holds the runtime textures weakly; textures whose owner let go are dropped at EndFrame.
class RuntimeTextureCache {
public:
    ~RuntimeTextureCache();
    /// Starts a frame for `renderer`; a different renderer than before drops every texture.
    void BeginFrame(SDL_Renderer* renderer);
    /// The SDL texture showing `texture`'s current pixels, or nullptr (empty texture, SDL failure).
    SDL_Texture* Get(const std::shared_ptr<RuntimeTexture>& texture);
    /// Drops the textures of runtime textures that no longer exist.
    void EndFrame();
    /// Drops every texture (before the renderer goes away).
    void ReleaseTextures();
    /// Uploads since the cache was made (tests and the benchmark tell a skipped upload by it).
    int64_t uploads() const { return uploads_; }

private:
    struct Entry {
        std::weak_ptr<RuntimeTexture> source;
        SDL_Texture* texture = nullptr;
        uint64_t revision = 0;
        int width = 0, height = 0;
        RuntimeTexture::Format format = RuntimeTexture::Format::RGBA32;
    };
    SDL_Renderer* renderer_ = nullptr;
    std::unordered_map<uint64_t, Entry> entries_;
    int64_t uploads_ = 0;
};

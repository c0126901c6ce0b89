/*
 * Turns encoded image bytes into a RuntimeTexture: SDL_image decodes them, SDL converts the
 * surface to the requested pixel layout, and the rows are copied across. Each failure logs a line
 * and returns null.
 */
#include "backends/sdl/SdlImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <string>

#include "platform/Log.h"

std::shared_ptr<RuntimeTexture> SdlImageDecoder::Decode(const std::vector<uint8_t>& bytes,
                                                        RuntimeTexture::Format format) {
    // The upper limit keeps the cast to int below from overflowing.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
        Log::Error("IMAGE: no image bytes to decode");
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes IMG_Load_RW close rw, even when decoding fails.
    SDL_Surface* decoded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!decoded) {
        Log::Error(std::string("IMAGE: cannot decode: ") + IMG_GetError());
        return nullptr;
    }
    const bool rgb = format == RuntimeTexture::Format::RGB24;
    SDL_Surface* converted =
        SDL_ConvertSurfaceFormat(decoded, rgb ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!converted) {
        Log::Error(std::string("IMAGE: cannot convert the decoded image: ") + SDL_GetError());
        return nullptr;
    }
    auto texture = std::make_shared<RuntimeTexture>(converted->w, converted->h, format);
    SDL_LockSurface(converted);
    // Copied row by row because a surface's pitch may include padding: 5 RGB24 pixels take 15
    // bytes, but the pitch can be 16.
    for (int y = 0; y < converted->h; ++y)
        std::memcpy(
            texture->pixels().data() + static_cast<size_t>(y) * texture->RowBytes(),
            static_cast<const uint8_t*>(converted->pixels) + static_cast<size_t>(y) * converted->pitch,
            texture->RowBytes());
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    texture->Apply();
    return texture;
}

/*
 * Resizes a texture on the CPU: the source's pixels are wrapped in a surface, stretched by a
 * temporary software renderer and read back into a new RGBA32 texture, so the renderer that draws
 * the game's frames takes no part.
 */
#include "backends/sdl/SdlTextureScaler.h"

#include <SDL.h>

#include <string>

#include "platform/Log.h"

std::shared_ptr<RuntimeTexture> SdlTextureScaler::ScaledCopy(const RuntimeTexture& source, int width,
                                                             int height) {
    if (width < 1 || height < 1 || source.width() < 1 || source.height() < 1) {
        Log::Error("IMAGE: a scaled copy needs a source and a size of at least 1 x 1");
        return nullptr;
    }
    const bool rgb = source.format() == RuntimeTexture::Format::RGB24;
    // SDL only reads the source pixels; the cast does not let it write them.
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(source.pixels().data()), source.width(), source.height(), rgb ? 24 : 32,
        static_cast<int>(source.RowBytes()), rgb ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    // Each step runs only if those it needs succeeded, so any failure leaves `texture` null and
    // reaches the one log line and the cleanup below.
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    SDL_Texture* texture = renderer && from ? SDL_CreateTextureFromSurface(renderer, from) : nullptr;
    std::shared_ptr<RuntimeTexture> out;
    if (texture) {
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        // Blending would darken translucent texels over the empty target: a channel of 200 at
        // alpha 128 would come out near 100.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        out = std::make_shared<RuntimeTexture>(width, height, RuntimeTexture::Format::RGBA32);
        if (SDL_RenderCopy(renderer, texture, nullptr, nullptr) != 0 ||
            SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels().data(),
                                 static_cast<int>(out->RowBytes())) != 0)
            out.reset();
    }
    // Logged before the cleanup, whose SDL calls could replace the error text.
    if (!out) Log::Error(std::string("IMAGE: the scaled copy failed: ") + SDL_GetError());
    // The texture goes before the renderer that owns it, and the renderer before the surface it
    // draws into.
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (target) SDL_FreeSurface(target);
    if (from) SDL_FreeSurface(from);
    if (out) out->Apply();
    return out;
}

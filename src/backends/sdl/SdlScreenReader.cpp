/*
 * Copies a block of the renderer's output into the caller's texture: the block is clipped to the
 * screen, read by SDL into a packed buffer, then placed row by row.
 */
#include "backends/sdl/SdlScreenReader.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/Log.h"

bool SdlScreenReader::ReadPixels(Rect area, RuntimeTexture& into) {
    if (!renderer_) {
        Log::Error("SCREENSHOT: nothing was drawn yet to read back");
        return false;
    }
    int screenW = 0, screenH = 0;
    SDL_GetRendererOutputSize(renderer_, &screenW, &screenH);
    // Only the area's position counts; the extent comes from `into`, so the copy cannot overrun
    // it.
    const int ax = static_cast<int>(std::lround(area.x)), ay = static_cast<int>(std::lround(area.y));
    // Only the part of the area on the screen is read; the rest of `into` stays black.
    const int x0 = std::max(ax, 0), y0 = std::max(ay, 0);
    const int x1 = std::min({ax + into.width(), screenW}), y1 = std::min({ay + into.height(), screenH});
    // An area wholly off the screen counts as success and leaves `into` untouched.
    if (x1 <= x0 || y1 <= y0) return true;
    const bool rgb = into.format() == RuntimeTexture::Format::RGB24;
    const int bpp = into.BytesPerPixel();
    const SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
    std::vector<uint8_t> block(static_cast<size_t>(rect.w) * bpp * static_cast<size_t>(rect.h));
    if (SDL_RenderReadPixels(renderer_, &rect, rgb ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32,
                             block.data(), rect.w * bpp) != 0) {
        Log::Error(std::string("SCREENSHOT: reading the screen failed: ") + SDL_GetError());
        return false;
    }
    // Rows are copied singly because `into` may be wider than the clipped block. With ax = -10 and
    // a width of 100, x1 is 90 and texels land in columns 10 to 99.
    for (int row = 0; row < rect.h; ++row)
        std::memcpy(into.pixels().data() + static_cast<size_t>(y0 - ay + row) * into.RowBytes() +
                        static_cast<size_t>(x0 - ax) * bpp,
                    block.data() + static_cast<size_t>(row) * rect.w * bpp,
                    static_cast<size_t>(rect.w) * bpp);
    return true;
}

/*
 * Keeps pixels as rows of packed bytes and converts between them and float colours. Reset sizes
 * and zeroes the buffer, Clear fills it, and both finish by calling Apply; GetPixel only reads.
 */
#include "platform/RuntimeTexture.h"

#include <algorithm>
#include <cmath>

namespace {
uint8_t ToByte(float v) {
    if (!(v > 0)) return 0;  // also NaN
    if (v >= 1) return 255;
    // Rounds to nearest instead of truncating: 0.5 becomes 127.5 and is stored as 128.
    return static_cast<uint8_t>(std::lround(v * 255.0f));
}
}  // namespace

uint64_t RuntimeTexture::NextId() {
    static uint64_t next = 0;
    return ++next;
}

RuntimeTexture::RuntimeTexture(int width, int height, Format format) {
    Reset(width, height, format);
}

void RuntimeTexture::Reset(int width, int height, Format format) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    format_ = format;
    pixels_.assign(RowBytes() * static_cast<size_t>(height_), 0);
    Apply();
}

void RuntimeTexture::Clear(Color c) {
    const uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    const size_t bpp = static_cast<size_t>(BytesPerPixel());
    for (size_t i = 0; i + bpp <= pixels_.size(); i += bpp)
        std::copy(px, px + bpp, pixels_.begin() + static_cast<std::ptrdiff_t>(i));
    Apply();
}

Color RuntimeTexture::GetPixel(int x, int y) const {
    // Coordinates outside the texture read as transparent black, which also covers a texture of
    // zero size.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const size_t at =
        static_cast<size_t>(y) * RowBytes() + static_cast<size_t>(x) * static_cast<size_t>(BytesPerPixel());
    // A format other than RGBA32 reads back as opaque.
    const float a = format_ == Format::RGBA32 ? pixels_[at + 3] / 255.0f : 1.0f;
    return {pixels_[at] / 255.0f, pixels_[at + 1] / 255.0f, pixels_[at + 2] / 255.0f, a};
}

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Color.h"

/// A texture whose pixels the game writes at run time (a video frame, a camera picture, a decoded
/// or cropped image). Rows run top to bottom, each `width * BytesPerPixel()` bytes, no padding.
/// Writers change `pixels()` and then call Apply(); a renderer re-uploads a texture only when its
/// revision moved since the last upload. Shared through std::shared_ptr by its writer and the
/// RawImage or Material that shows it; a renderer keeps only weak references.
class RuntimeTexture {
public:
    enum class Format { RGB24, RGBA32 };

    RuntimeTexture() = default;
    RuntimeTexture(int width, int height, Format format);

    /// Sets size and format; the pixels are cleared to transparent black (RGB24: black).
    /// Negative sizes count as 0. Counts as a change (the next Apply uploads).
    void Reset(int width, int height, Format format);
    int width() const { return width_; }
    int height() const { return height_; }
    Format format() const { return format_; }
    static int BytesPerPixel(Format f) { return f == Format::RGB24 ? 3 : 4; }
    int BytesPerPixel() const { return BytesPerPixel(format_); }
    size_t RowBytes() const { return static_cast<size_t>(width_) * static_cast<size_t>(BytesPerPixel()); }

    /// The pixel bytes, RowBytes() * height() of them.
    std::vector<uint8_t>& pixels() { return pixels_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }

    /// Fills every pixel with `c` (channels clamped to 0..1) and applies.
    void Clear(Color c);
    /// The colour of one pixel (tests, tools); opaque for RGB24. Outside the texture: transparent black.
    Color GetPixel(int x, int y) const;

    /// Marks the pixels as changed: the renderer uploads them before it next draws the texture.
    void Apply() { ++revision_; }
    /// Rises on every Apply (and Reset); 0 for a texture never applied.
    uint64_t revision() const { return revision_; }
    /// Distinct for every texture made in the process: the renderer's key for its upload.
    uint64_t id() const { return id_; }

private:
    static uint64_t NextId();
    int width_ = 0;
    int height_ = 0;
    Format format_ = Format::RGBA32;
    std::vector<uint8_t> pixels_;
    uint64_t revision_ = 0;
    uint64_t id_ = NextId();
};

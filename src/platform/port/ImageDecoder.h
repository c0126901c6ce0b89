#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/RuntimeTexture.h"

/// Turns the bytes of an image file (PNG, JPEG, SVG ... whatever the backend reads) into pixels.
class ImageDecoder {
public:
    virtual ~ImageDecoder() = default;
    /// A new texture of the image's own size in `format`, or nullptr when the bytes are no image the
    /// decoder reads (one log line says why).
    virtual std::shared_ptr<RuntimeTexture> Decode(const std::vector<uint8_t>& bytes,
                                                   RuntimeTexture::Format format) = 0;

    /// The decoder the game uses (set at start-up and by test fixtures); nullptr when none.
    static ImageDecoder* Current() { return current_; }
    static void SetCurrent(ImageDecoder* decoder) { current_ = decoder; }

private:
    static inline ImageDecoder* current_ = nullptr;
};

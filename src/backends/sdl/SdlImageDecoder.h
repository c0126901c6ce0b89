#pragma once

#include "platform/port/ImageDecoder.h"

/// Decodes image files with SDL_image (PNG, JPEG, SVG and the other formats it was built with).
class SdlImageDecoder : public ImageDecoder {
public:
    std::shared_ptr<RuntimeTexture> Decode(const std::vector<uint8_t>& bytes,
                                           RuntimeTexture::Format format) override;
};

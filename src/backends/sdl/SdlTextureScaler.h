#pragma once

#include "platform/port/TextureScaler.h"

/// The scaled copy made by SDL's renderer: the source is copied (nearest texel) into a render
/// target of the new size, which is read back.
class SdlTextureScaler : public TextureScaler {
public:
    std::shared_ptr<RuntimeTexture> ScaledCopy(const RuntimeTexture& source, int width, int height) override;
};

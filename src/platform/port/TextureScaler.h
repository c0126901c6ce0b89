#pragma once

#include <memory>

#include "platform/RuntimeTexture.h"

/// The renderer's scaled copy of a texture (a blit into a target of another size, read back).
class TextureScaler {
public:
    virtual ~TextureScaler() = default;
    /// A new RGBA32 texture of `width` × `height` (each at least 1) holding `source` stretched over
    /// it, or nullptr when the copy cannot be made (one log line says why).
    virtual std::shared_ptr<RuntimeTexture> ScaledCopy(const RuntimeTexture& source, int width,
                                                       int height) = 0;

    /// The scaler the game uses (set at start-up and by test fixtures); nullptr when none.
    static TextureScaler* Current() { return current_; }
    static void SetCurrent(TextureScaler* scaler) { current_ = scaler; }

private:
    static inline TextureScaler* current_ = nullptr;
};

#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/Routine.h"
#include "platform/RuntimeTexture.h"
#include "platform/media/Sprite.h"
#include "screens/IntVector2.h"

class RawImage;

/// Stateless image operations for screens: load an image file or a download, crop, scale, and
/// turn a texture into a sprite. Textures and sprites made here belong to the caller. Decoding,
/// downloads and the scaled copy go through the platform's ImageDecoder, HttpClient and
/// TextureScaler. Failures give none (nullptr) and a log line; nothing throws.
class ImageEditor {
public:
    using Texture = std::shared_ptr<RuntimeTexture>;

    /// Limits of every download (tests shorten them). A body over the cap, or a transfer that
    /// outlasts the time-out, fails the download.
    static inline size_t maxDownloadBytes = 8u << 20;
    static inline float downloadTimeoutSeconds = 15;

    /// The image file at `filePath` as an RGBA32 texture of its own size; none when no file is
    /// there (nothing is read) or its bytes are no image.
    static Texture LoadPNG(const std::string& filePath);
    /// As LoadPNG, in RGB24 (no alpha).
    static Texture LoadPNG24(const std::string& filePath);

    /// Routines for the caller to start: they fetch `uri` (http or https only) and hand the image
    /// to `callback` once the transfer ends; a refused scheme, a failed or over-size transfer, a
    /// time-out or bytes that are no image hand none instead (one log line says which).
    static Routine LoadTexture(std::string uri, std::function<void(Texture)> callback);
    /// The sprite is passed through to the callback unchanged.
    static Routine LoadTexture(std::string uri, std::shared_ptr<Sprite> sprite,
                               std::function<void(Texture, std::shared_ptr<Sprite>)> callback);
    /// The image widget is passed through to the callback unchanged.
    static Routine LoadTexture(std::string uri, RawImage* image,
                               std::function<void(Texture, RawImage*)> callback);

    /// A new RGB24 texture of the block from `start` to `end` (texels, counted from the lower-left
    /// corner, end exclusive). A block that is empty or reaches outside the source gives none and
    /// one log line.
    static Texture CropTexture(const Texture& texture, IntVector2 start, IntVector2 end);
    /// Gives `texture` the new size (its pixels are cleared) and returns the same texture.
    static Texture Resize(const Texture& texture, int width, int height);
    /// A new RGBA32 texture of `newWidth` × `newHeight` holding `source` scaled by the renderer.
    static Texture ResizeInternet(const Texture& source, int newWidth, int newHeight);
    /// A sprite over the whole texture, pivot in the middle, 1 texel per world unit.
    static std::shared_ptr<Sprite> Texture2DToSprite(const Texture& texture);
    /// LoadPNG and Texture2DToSprite; on any failure logs why and
    /// "<color=#999900>Error reading image file from path: </color>" with the path, and gives none.
    static std::shared_ptr<Sprite> ReadDynamicImage(const std::string& filePath);

private:
    static Texture Load(const std::string& filePath, RuntimeTexture::Format format, std::string* why);
    static Routine Download(std::string uri, std::function<void(Texture)> deliver);
};

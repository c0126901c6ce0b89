/*
 * Works out which screen rectangle a photo frame covers and copies those pixels into a new
 * texture. GetTexture takes the rectangle from GetSourceArea, sizes the texture to match and has
 * the installed screen reader fill it.
 */
#include "media/ScreenshotCapture.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/port/ScreenReader.h"
#include "platform/ui/RectTransform.h"

Rect ScreenshotCapture::GetSourceArea() const {
    if (!_photo || !_mask) return {};
    const Rect photo = _photo->ScreenRect();
    const Rect mask = _mask->ScreenRect();
    // The frame is measured with the photo's scale (screen pixels per local unit of the photo).
    const Rect photoLocal = _photo->localRect();
    // A photo 400 units wide shown 200 pixels wide gives 0.5, so a mask of 300 units measures 150
    // pixels. A zero-sized photo gives scale 0 instead of a division by zero.
    const float sx = photoLocal.width != 0 ? photo.width / photoLocal.width : 0;
    const float sy = photoLocal.height != 0 ? photo.height / photoLocal.height : 0;
    const Rect maskLocal = _mask->localRect();
    // Rounded to nearest, ties to even (the default rounding mode).
    const float w = std::nearbyint(std::min(photo.width, maskLocal.width * sx));
    const float h = std::nearbyint(std::min(photo.height, maskLocal.height * sy));
    const Vec2 centre = mask.center();
    return {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
}

std::shared_ptr<RuntimeTexture> ScreenshotCapture::GetTexture() {
    ScreenReader* reader = ScreenReader::Current();
    if (!_photo || !_mask || !reader) {
        Log::Error("SCREENSHOT: GetTexture needs _photo, _mask and a screen reader");
        return nullptr;
    }
    const Rect area = GetSourceArea();
    // The absolute value keeps the texture size from going negative when a rectangle has a
    // negative extent.
    const int w = static_cast<int>(std::lround(std::fabs(area.width)));
    const int h = static_cast<int>(std::lround(std::fabs(area.height)));
    auto texture = std::make_shared<RuntimeTexture>(w, h, RuntimeTexture::Format::RGB24);
    if (!reader->ReadPixels(area, *texture)) return nullptr;
    texture->Apply();
    return texture;
}

#pragma once

#include "platform/port/ScreenReader.h"

struct SDL_Renderer;

/// Reads the frame back from the SDL renderer that drew it. The backend points it at its renderer
/// once a frame was drawn; until then every read fails.
class SdlScreenReader : public ScreenReader {
public:
    void SetRenderer(SDL_Renderer* renderer) { renderer_ = renderer; }
    bool ReadPixels(Rect area, RuntimeTexture& into) override;

private:
    SDL_Renderer* renderer_ = nullptr;
};

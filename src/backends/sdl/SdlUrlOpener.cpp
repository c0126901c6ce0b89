#include "backends/sdl/SdlUrlOpener.h"

#include <SDL.h>

#include "platform/Log.h"

bool SdlUrlOpener::Open(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Error("DEVICE: the system cannot open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

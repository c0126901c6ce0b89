/*
 * Passes text to and from SDL's clipboard, giving up early when SDL's video subsystem is not
 * initialised.
 */
#include "backends/sdl/SdlClipboard.h"

#include <SDL.h>

#include "platform/Log.h"

bool SdlClipboard::SetText(const std::string& text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        Log::Info("CLIPBOARD: no window system; the text was not copied");
        return false;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Error(std::string("CLIPBOARD: cannot copy: ") + SDL_GetError());
        return false;
    }
    return true;
}

std::string SdlClipboard::GetText() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || !SDL_HasClipboardText()) return "";
    char* t = SDL_GetClipboardText();
    std::string out = t ? t : "";
    // SDL_GetClipboardText returns an allocated copy the caller must free; SDL_free accepts null.
    SDL_free(t);
    return out;
}

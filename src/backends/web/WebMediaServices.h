#pragma once

#include "backends/sdl/SdlImageServices.h"

/// The image utilities' platform services in the browser: those of every SDL build and nothing
/// more. There is no HTTP client: a page may only fetch what its server allows, so image downloads
/// report that none is installed, as the game already handles.
class WebMediaServices : public SdlImageServices {};

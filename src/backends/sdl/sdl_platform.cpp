#include "backends/sdl/sdl_platform.h"

#include <SDL2/SDL.h>

#include "engine/core/log.h"

namespace backends {

void SdlPlatform::open_url(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) engine::log::error("platform: cannot open " + url + ": " + SDL_GetError());
}

void SdlPlatform::set_keep_screen_awake(bool keep_awake) {
    if (keep_awake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

std::string SdlPlatform::name() const { return SDL_GetPlatform(); }

}  // namespace backends

#include "backends/sdl/sdl_display.h"

#include <SDL2/SDL.h>

#include <cmath>

#include "backends/sdl/sdl_libraries.h"
#include "engine/core/log.h"
#include "engine/platform/screen.h"

namespace backends {

std::unique_ptr<SdlDisplay> SdlDisplay::open_window(const WindowOptions& options, std::string& error) {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no window can be opened: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlDisplay> d(new SdlDisplay);
    d->_video = true;
    if (options.video_started) options.video_started();
    d->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!d->_window) {
        error = std::string("no window can be opened: ") + SDL_GetError();
        return nullptr;
    }
    if (!options.software) {
        d->_renderer = SDL_CreateRenderer(d->_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!d->_renderer) d->_renderer = SDL_CreateRenderer(d->_window, -1, SDL_RENDERER_ACCELERATED);
    }
    if (!d->_renderer) d->_renderer = SDL_CreateRenderer(d->_window, -1, SDL_RENDERER_SOFTWARE);
    if (!d->_renderer) {
        error = std::string("the window has no renderer: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(d->_renderer, &info);
    d->_vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    d->_accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    engine::log::info(std::string("window: renderer ") + info.name + (d->_vsync ? " with vsync" : " without vsync"));
    return d;
}

void SdlDisplay::set_icon(const std::string& file) {
    if (!_window) return;
    std::string error;
    const ImageLibrary* image = image_library(error);
    SDL_Surface* icon = image ? image->IMG_Load(file.c_str()) : nullptr;
    if (!icon) {
        engine::log::error("window icon " + file + ": " + (image ? SDL_GetError() : error));
        return;
    }
    SDL_SetWindowIcon(_window, icon);
    SDL_FreeSurface(icon);
}

std::unique_ptr<SdlDisplay> SdlDisplay::open_surface(int width, int height, std::string& error) {
    std::unique_ptr<SdlDisplay> d(new SdlDisplay);
    d->_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!d->_surface) {
        error = std::string("no surface of that size: ") + SDL_GetError();
        return nullptr;
    }
    d->_renderer = SDL_CreateSoftwareRenderer(d->_surface);
    if (!d->_renderer) {
        error = std::string("no software renderer: ") + SDL_GetError();
        return nullptr;
    }
    return d;
}

SdlDisplay::~SdlDisplay() {
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    if (_surface) SDL_FreeSurface(_surface);
    if (_video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlDisplay::sync_screen() const {
    int w = 0, h = 0;
    if (_renderer) SDL_GetRendererOutputSize(_renderer, &w, &h);
    if (w < 1 || h < 1) return;
    engine::Screen& screen = engine::screen();
    if (screen.width() != w || screen.height() != h) screen.set_size(w, h);
    float dpi = engine::Screen::REFERENCE_DPI;
    if (_window) {
        float ddpi = 0.0f;
        const int display = SDL_GetWindowDisplayIndex(_window);
        if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && std::isfinite(ddpi) &&
            ddpi >= 30.0f && ddpi <= 1200.0f)
            dpi = ddpi;
    }
    if (screen.dpi() != dpi) screen.set_dpi(dpi);
}

void SdlDisplay::toggle_fullscreen() {
    if (!_window) return;
    SDL_SetWindowFullscreen(_window, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlDisplay::leave_fullscreen() {
    if (_window && fullscreen()) SDL_SetWindowFullscreen(_window, 0);
}

bool SdlDisplay::fullscreen() const {
    return _window && (SDL_GetWindowFlags(_window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void SdlDisplay::wait_for_drawing() const {
    if (!_renderer) return;
    Uint32 pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(_renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
}

bool SdlDisplay::save_png(const std::string& file, std::string& error) const {
    if (!_surface) {
        error = "only a surface target can be saved";
        return false;
    }
    const ImageLibrary* image = image_library(error);
    if (!image) return false;
    if (image->IMG_SavePNG(_surface, file.c_str()) != 0) {
        error = file + ": " + SDL_GetError();
        return false;
    }
    return true;
}

}  // namespace backends

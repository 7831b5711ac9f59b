#include "backends/sdl/sdl_atlas_pages.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <chrono>
#include <string>

#include "backends/sdl/sdl_web.h"

namespace backends {

namespace {

SDL_Surface* decode(const engine::AtlasPage& page) {
    SDL_Surface* surface = IMG_Load(page.file.string().c_str());
    if (surface && (surface->w != page.width || surface->h != page.height)) {
        SDL_FreeSurface(surface);
        surface = nullptr;
    }
    return surface;
}

}  // namespace

SdlAtlasPages::SdlAtlasPages(const std::vector<engine::AtlasPage>& pages) : _pages(pages) {
    // SDL_image's loaders are started here, once, so the workers only read that they are.
    IMG_Init(IMG_INIT_PNG);
    _decoding.resize(_pages.size());
    for (size_t i = 0; i < _pages.size(); ++i) decode_ahead(i);
}

SdlAtlasPages::~SdlAtlasPages() {
    for (size_t i = 0; i < _decoding.size(); ++i) drop(i);
}

SDL_Surface* SdlAtlasPages::take(size_t index) {
    if (index >= _decoding.size()) return nullptr;
    if (!_decoding[index].valid()) return decode(_pages[index]);
    return _decoding[index].get();
}

void SdlAtlasPages::drop(size_t index) {
    if (index >= _decoding.size() || !_decoding[index].valid()) return;
    // A decoding deferred to whoever takes it (where there are no threads) has not run: it is not run now.
    if (_decoding[index].wait_for(std::chrono::seconds(0)) == std::future_status::deferred)
        _decoding[index] = {};
    else
        SDL_FreeSurface(_decoding[index].get());
}

void SdlAtlasPages::decode_ahead(size_t index) {
    if (index >= _decoding.size() || _decoding[index].valid()) return;
    _decoding[index] = std::async(web::worker_launch(), decode, _pages[index]);
}

}  // namespace backends

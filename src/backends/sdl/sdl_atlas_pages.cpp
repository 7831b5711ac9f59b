#include "backends/sdl/sdl_atlas_pages.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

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

SdlAtlasPages::SdlAtlasPages(const std::vector<engine::AtlasPage>& pages) {
    // SDL_image's loaders are started here, once, so the workers only read that they are.
    IMG_Init(IMG_INIT_PNG);
    _decoding.reserve(pages.size());
    for (const engine::AtlasPage& page : pages) _decoding.push_back(std::async(web::worker_launch(), decode, page));
}

SdlAtlasPages::~SdlAtlasPages() {
    for (std::future<SDL_Surface*>& page : _decoding)
        if (page.valid()) SDL_FreeSurface(page.get());
}

SDL_Surface* SdlAtlasPages::take(size_t index) {
    if (index >= _decoding.size() || !_decoding[index].valid()) return nullptr;
    return _decoding[index].get();
}

}  // namespace backends

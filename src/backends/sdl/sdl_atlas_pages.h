#pragma once
// The atlas pages decoded from their files, ahead of the renderer that turns them into textures: each
// page decodes on a worker thread of its own from the moment this is made, so decoding runs beside
// whatever the caller does meanwhile (opening the window) and the pages beside each other.
#include <future>
#include <vector>

#include "engine/render/sprite_catalogue.h"

struct SDL_Surface;

namespace backends {

class SdlAtlasPages {
public:
    explicit SdlAtlasPages(const std::vector<engine::AtlasPage>& pages);
    // Waits for the workers and frees every image nobody took.
    ~SdlAtlasPages();
    SdlAtlasPages(const SdlAtlasPages&) = delete;
    SdlAtlasPages& operator=(const SdlAtlasPages&) = delete;

    size_t size() const { return _decoding.size(); }
    // Waits for page `index` (page number - 1) and hands its image over to the caller, who frees it;
    // nullptr when the file cannot be read or is not the size the catalogue says.
    SDL_Surface* take(size_t index);

private:
    std::vector<std::future<SDL_Surface*>> _decoding;
};

}  // namespace backends

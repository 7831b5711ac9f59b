#pragma once
// The atlas pages decoded from their files, ahead of the renderer that turns them into textures: each
// page decodes on a worker thread of its own from the moment this is made, so decoding runs beside
// whatever the caller does meanwhile (opening the window) and the pages beside each other. A page that
// is not wanted yet can be dropped and decoded again later, in the background or when it is taken.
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

    size_t size() const { return _pages.size(); }
    // Hands page `index` (page number - 1) over to the caller, who frees it: waits for its decoding, or
    // decodes it now when none is under way. nullptr when the file cannot be read or is not the size the
    // catalogue says (and for an index past the last page).
    SDL_Surface* take(size_t index);
    // Frees page `index`'s image (after its decoding ends), so it is not held while nobody needs it.
    void drop(size_t index);
    // Starts decoding page `index` again on a worker, unless that is under way already.
    void decode_ahead(size_t index);

private:
    std::vector<engine::AtlasPage> _pages;
    std::vector<std::future<SDL_Surface*>> _decoding;
};

}  // namespace backends

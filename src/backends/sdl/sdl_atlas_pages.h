#pragma once
// The atlas pages' pixels, decoded from their files ahead of the renderer that turns them into
// textures. The start pages (those holding what the first frame draws) each decode on a worker of their
// own from the moment this is made, so decoding runs beside whatever the caller does meanwhile (booting
// the game) and the pages beside each other. The other pages wait until decode_rest(), then decode one
// at a time in the background; a page taken before its turn decodes there and then.
//
// A page's pixels come in bands of rows, so the renderer can hand each band to the page's texture and
// free it at once: no page is ever held whole twice.
#include <cstdint>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/sprite_catalogue.h"

namespace backends {

// A page's pixels: RGBA rows from the top, in bands of BAND_ROWS rows (the last may be shorter).
struct PagePixels {
    static constexpr int BAND_ROWS = 128;
    int width = 0;
    int height = 0;
    std::vector<std::vector<uint8_t>> bands;
    std::string error;  // why there are none

    bool ok() const { return error.empty(); }
};

class SdlAtlasPages {
public:
    explicit SdlAtlasPages(const std::vector<engine::AtlasPage>& pages);
    // Waits for the workers (a future of std::async does).
    ~SdlAtlasPages() = default;
    SdlAtlasPages(const SdlAtlasPages&) = delete;
    SdlAtlasPages& operator=(const SdlAtlasPages&) = delete;

    size_t size() const { return _pages.size(); }
    // Hands page `index`'s (page number - 1) pixels over: waits for its decoding, or decodes it now when
    // none is under way. Not ok() when the file cannot be read, is not a QOI image of the size the
    // catalogue says, or `index` is past the last page.
    PagePixels take(size_t index);
    // From now on every page not taken yet decodes in the background, one at a time, in page order.
    void decode_rest();
    // A page decoded in the background (or ahead, as a start page) that nobody has taken yet, if any.
    std::optional<size_t> ready();

private:
    void start_next();

    std::vector<engine::AtlasPage> _pages;
    std::vector<std::future<PagePixels>> _decoding;
    std::vector<bool> _taken;
    bool _rest = false;
};

}  // namespace backends

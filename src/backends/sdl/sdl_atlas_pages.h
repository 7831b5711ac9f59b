#pragma once
// The atlas pages' pixels, decoded from their files ahead of the renderer that turns them into
// textures. The start pages (those holding what the first frame draws) each decode on a worker of their
// own from the moment this is made, so decoding runs beside whatever the caller does meanwhile (booting
// the game) and the pages beside each other. The other pages wait until decode_rest(), then decode one
// at a time in the background; a page taken before its turn decodes there and then.
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/sprite_catalogue.h"

namespace backends {

// A page's pixels: width x height RGBA pixels, rows from the top.
struct PagePixels {
    int width = 0;
    int height = 0;
    std::unique_ptr<uint8_t[]> rgba;
    std::string error;  // why there are none

    bool ok() const { return error.empty(); }
};

class SdlAtlasPages {
public:
    explicit SdlAtlasPages(const std::vector<engine::AtlasPage>& pages);
    // Waits for the workers (a future of std::async does), freeing included.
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
    // Frees pixels a texture has taken, on a worker: handing megabytes back to the system takes it
    // milliseconds, which the frame need not wait for (a page built without threads frees them here).
    void release(PagePixels pixels);

private:
    void start_next();

    std::vector<engine::AtlasPage> _pages;
    std::vector<std::future<PagePixels>> _decoding;
    std::vector<bool> _taken;
    std::vector<std::future<void>> _releasing;
    bool _rest = false;
};

}  // namespace backends

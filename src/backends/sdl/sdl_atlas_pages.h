#pragma once
// The atlas pages' pixels, decoded from their files ahead of the renderer that turns them into
// textures. The start pages (those holding what the first frame draws) each decode on a worker of their
// own from the moment this is made, so decoding runs beside whatever the caller does meanwhile (booting
// the game) and the pages beside each other. Any other page decodes when it is asked for: on a worker
// from prefetch() (a frame that needs several new pages decodes them side by side), or there and then
// in take(). A page may be taken again after its texture was let go; it is read from its file again.
//
// The pixels live in memory of their own, mapped from the system and handed back to it when released,
// so a page's decoding leaves nothing resident beside its texture.
#include <cstddef>
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite_catalogue.h"

namespace backends {

// Memory for decoded pixels, straight from the system where there is one to ask.
struct PixelMemory {
    uint8_t* data = nullptr;
    size_t size = 0;

    PixelMemory() = default;
    explicit PixelMemory(size_t bytes);
    ~PixelMemory();
    PixelMemory(PixelMemory&& other) noexcept;
    PixelMemory& operator=(PixelMemory&& other) noexcept;
    PixelMemory(const PixelMemory&) = delete;
    PixelMemory& operator=(const PixelMemory&) = delete;
    uint8_t* get() const { return data; }
};

// A page's pixels: width x height RGBA pixels, rows from the top.
struct PagePixels {
    int width = 0;
    int height = 0;
    PixelMemory rgba;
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
    // Starts decoding page `index` (page number - 1) on a worker unless it is under way already.
    void prefetch(size_t index);
    // Hands page `index`'s pixels over: waits for its decoding, or decodes it now when none is under
    // way. Not ok() when the file cannot be read, is not a QOI image of the size the catalogue says, or
    // `index` is past the last page.
    PagePixels take(size_t index);
    // Frees pixels a texture has taken. `beside` frees them on a worker: handing megabytes back to the
    // system takes it a millisecond or two, which the first frame need not wait for (a page built without
    // threads frees them here); later a scene's new pages free each one at once, so a worker that gives
    // way to the busy frame never holds several.
    void release(PagePixels pixels, bool beside);
    // Hands the heap's free memory back to the system, on a worker: for after textures are let go, whose
    // memory the graphics driver took from the heap.
    void trim_heap();

private:
    void in_background(std::function<void()> work);

    std::vector<engine::AtlasPage> _pages;
    std::vector<std::future<PagePixels>> _decoding;
    std::vector<std::future<void>> _releasing;
};

}  // namespace backends

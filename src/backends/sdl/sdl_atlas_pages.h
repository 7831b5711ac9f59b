#pragma once
// The atlas pages' pixels, from their files into the textures the renderer makes for them. The start pages
// (those holding what the first frame draws) each decode whole on a worker of their own from the moment
// this is made, so decoding runs beside whatever the caller does meanwhile (booting the game) and the pages
// beside each other. Any other page is decoded a band of rows at a time straight into its texture, each band
// uploaded before the next is decoded, so a whole page's pixels never sit beside the texture they go to:
// its file may be read ahead on a worker (prefetch()). A page may be filled again after its texture was let
// go; it is read from its file again (in bands, a start page too).
//
// A start page's pixels live in memory of their own, mapped from the system and handed back to it when
// released, so its decoding leaves nothing resident beside its texture.
#include <cstddef>
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/qoi.h"
#include "engine/render/sprite_catalogue.h"

struct SDL_Texture;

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

    // The most bytes of pixels a page decoded into its texture holds at once.
    static constexpr size_t BAND_BYTES = 64 * 1024;

    size_t size() const { return _pages.size(); }
    // Starts reading page `index`'s (page number - 1) file on a worker unless it is under way already or
    // the page is decoding whole.
    void prefetch(size_t index);
    // Gives `texture` (made for page `index` at the catalogue's size) the page's pixels: a start page's
    // decoded ahead go up whole (and are freed beside, on a worker, when `free_beside`: handing megabytes
    // back to the system takes it a millisecond or two, which the first frame need not wait for); any other
    // page is decoded into it here, a band at a time. False when the file cannot be read, is not a QOI
    // image of the size the catalogue says or ends early, `index` is past the last page, `texture` is
    // nullptr or the renderer refuses the pixels; the texture then holds some of them or none.
    bool fill(size_t index, SDL_Texture* texture, bool free_beside);
    // Hands the heap's free memory back to the system, on a worker: for after textures are let go, whose
    // memory the graphics driver took from the heap.
    void trim_heap();

private:
    // A page's file, read and its header checked against the catalogue.
    struct PageFile {
        engine::QoiReader reader{std::string()};
        std::string error;  // why it cannot be decoded (empty while it can)
    };
    static PageFile open(const engine::AtlasPage& page);
    static PagePixels decode(const engine::AtlasPage& page);
    bool fill_in_bands(PageFile file, SDL_Texture* texture);
    // Frees pixels a texture has taken, on a worker when `beside`.
    void release(PagePixels pixels, bool beside);
    void in_background(std::function<void()> work);

    std::vector<engine::AtlasPage> _pages;
    std::vector<std::future<PagePixels>> _decoding;  // by index: the start pages, decoding whole
    std::vector<std::future<PageFile>> _reading;     // by index: files read ahead
    std::vector<uint8_t> _band;                      // a band of rows on its way to a texture
    std::vector<std::future<void>> _releasing;
};

}  // namespace backends

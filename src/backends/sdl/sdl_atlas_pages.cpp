#include "backends/sdl/sdl_atlas_pages.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <new>
#include <utility>
#ifdef __GLIBC__
#include <malloc.h>
#include <sys/mman.h>
#endif

#include <SDL2/SDL.h>

#include "backends/sdl/sdl_web.h"
#include "engine/core/background.h"

namespace backends {

// A mapping of its own is handed back whole when it is unmapped, wherever the heap stands; glibc's
// allocator would serve a page-sized buffer from its heap once it has freed one, and keep the memory.
PixelMemory::PixelMemory(size_t bytes) : size(bytes) {
#ifdef __GLIBC__
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    data = static_cast<uint8_t*>(p);
#else
    data = new uint8_t[bytes];
#endif
}

PixelMemory::~PixelMemory() {
    if (!data) return;
#ifdef __GLIBC__
    munmap(data, size);
#else
    delete[] data;
#endif
}

PixelMemory::PixelMemory(PixelMemory&& other) noexcept
    : data(std::exchange(other.data, nullptr)), size(std::exchange(other.size, 0)) {}

PixelMemory& PixelMemory::operator=(PixelMemory&& other) noexcept {
    if (this != &other) {
        PixelMemory old(std::move(*this));
        data = std::exchange(other.data, nullptr);
        size = std::exchange(other.size, 0);
    }
    return *this;
}

namespace {

void trim() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

template <class T>
bool finished(const std::future<T>& f) {
    return f.valid() && f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace

SdlAtlasPages::PageFile SdlAtlasPages::open(const engine::AtlasPage& page) {
    PageFile file{engine::QoiReader::from_file(page.file), {}};
    const engine::QoiReader& reader = file.reader;
    if (!reader.ok())
        file.error = reader.error();
    else if (reader.width() != page.width || reader.height() != page.height)
        file.error = "is " + std::to_string(reader.width()) + "x" + std::to_string(reader.height()) +
                     " pixels, the index says " + std::to_string(page.width) + "x" + std::to_string(page.height);
    return file;
}

PagePixels SdlAtlasPages::decode(const engine::AtlasPage& page) {
    PageFile file = open(page);
    PagePixels out;
    if (!file.error.empty()) {
        out.error = std::move(file.error);
        return out;
    }
    out.width = file.reader.width();
    out.height = file.reader.height();
    // Fresh from the system (zero pages until written): the decoder writes every byte, touching it once.
    out.rgba = PixelMemory(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
    if (!file.reader.read_rows(out.height, out.rgba.get())) {
        PagePixels failed;
        failed.error = file.reader.error();
        return failed;
    }
    return out;
}

SdlAtlasPages::SdlAtlasPages(const std::vector<engine::AtlasPage>& pages)
    : _pages(pages), _decoding(pages.size()), _reading(pages.size()) {
    for (size_t i = 0; i < _pages.size(); ++i)
        if (_pages[i].start) _decoding[i] = engine::run_in_background(web::worker_launch(), decode, _pages[i]);
}

void SdlAtlasPages::prefetch(size_t index) {
    if (index >= _pages.size() || _decoding[index].valid() || _reading[index].valid()) return;
    _reading[index] = engine::run_in_background(web::worker_launch(), open, _pages[index]);
}

bool SdlAtlasPages::fill(size_t index, SDL_Texture* texture, bool free_beside) {
    if (index >= _pages.size()) return false;
    if (_decoding[index].valid()) {
        PagePixels pixels = _decoding[index].get();
        const bool filled =
            pixels.ok() && texture && SDL_UpdateTexture(texture, nullptr, pixels.rgba.get(), pixels.width * 4) == 0;
        release(std::move(pixels), free_beside);
        return filled;
    }
    const bool filled = fill_in_bands(_reading[index].valid() ? _reading[index].get() : open(_pages[index]), texture);
    // The file's bytes went through the heap.
    trim_heap();
    return filled;
}

bool SdlAtlasPages::fill_in_bands(PageFile file, SDL_Texture* texture) {
    if (!file.error.empty() || !texture) return false;
    engine::QoiReader& reader = file.reader;
    const int width = reader.width(), height = reader.height();
    const size_t row_bytes = static_cast<size_t>(width) * 4;
    const int band_rows = static_cast<int>(std::clamp<size_t>(BAND_BYTES / row_bytes, 1, static_cast<size_t>(height)));
    _band.resize(static_cast<size_t>(band_rows) * row_bytes);
    for (int row = 0; row < height; row += band_rows) {
        const int rows = std::min(band_rows, height - row);
        const SDL_Rect band{0, row, width, rows};
        if (!reader.read_rows(rows, _band.data()) ||
            SDL_UpdateTexture(texture, &band, _band.data(), static_cast<int>(row_bytes)) != 0)
            return false;
    }
    return true;
}

void SdlAtlasPages::release(PagePixels pixels, bool beside) {
    if (!beside) {
        pixels.rgba = PixelMemory();
        trim_heap();
        return;
    }
    // The file's bytes went through the heap too.
    in_background([p = std::make_shared<PagePixels>(std::move(pixels))]() mutable {
        p.reset();
        trim();
    });
}

void SdlAtlasPages::trim_heap() { in_background(trim); }

void SdlAtlasPages::in_background(std::function<void()> work) {
    if (web::in_browser()) {
        work();
        return;
    }
    std::erase_if(_releasing, [](const std::future<void>& f) { return finished(f); });
    _releasing.push_back(engine::run_in_background(std::launch::async, std::move(work)));
}

}  // namespace backends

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

#include "backends/sdl/sdl_web.h"
#include "engine/core/background.h"
#include "engine/render/qoi.h"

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

PagePixels decode(const engine::AtlasPage& page) {
    PagePixels out;
    engine::QoiReader reader = engine::QoiReader::from_file(page.file);
    if (!reader.ok()) {
        out.error = reader.error();
        return out;
    }
    if (reader.width() != page.width || reader.height() != page.height) {
        out.error = "is " + std::to_string(reader.width()) + "x" + std::to_string(reader.height()) +
                    " pixels, the index says " + std::to_string(page.width) + "x" + std::to_string(page.height);
        return out;
    }
    out.width = reader.width();
    out.height = reader.height();
    // Fresh from the system (zero pages until written): the decoder writes every byte, touching it once.
    out.rgba = PixelMemory(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
    if (!reader.read_rows(out.height, out.rgba.get())) {
        PagePixels failed;
        failed.error = reader.error();
        return failed;
    }
    return out;
}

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

SdlAtlasPages::SdlAtlasPages(const std::vector<engine::AtlasPage>& pages) : _pages(pages), _decoding(pages.size()) {
    for (size_t i = 0; i < _pages.size(); ++i)
        if (_pages[i].start) prefetch(i);
}

void SdlAtlasPages::prefetch(size_t index) {
    if (index >= _pages.size() || _decoding[index].valid()) return;
    _decoding[index] = engine::run_in_background(web::worker_launch(), decode, _pages[index]);
}

PagePixels SdlAtlasPages::take(size_t index) {
    if (index >= _pages.size()) {
        PagePixels none;
        none.error = "no such page";
        return none;
    }
    return _decoding[index].valid() ? _decoding[index].get() : decode(_pages[index]);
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

#include "backends/sdl/sdl_atlas_pages.h"

#include <algorithm>
#include <chrono>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "backends/sdl/sdl_web.h"
#include "engine/core/background.h"
#include "engine/render/qoi.h"

namespace backends {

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
    // Left uninitialised: the decoder writes every byte, and so touches the memory once.
    out.rgba.reset(new uint8_t[static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4]);
    if (!reader.read_rows(out.height, out.rgba.get())) {
        PagePixels failed;
        failed.error = reader.error();
        return failed;
    }
    return out;
}

// Frees `pixels` and hands the memory back to the system at once, so it does not stay resident beside the
// texture that took it.
void free_pixels(PagePixels pixels) {
    pixels.rgba.reset();
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

template <class T>
bool finished(const std::future<T>& f) {
    return f.valid() && f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace

SdlAtlasPages::SdlAtlasPages(const std::vector<engine::AtlasPage>& pages)
    : _pages(pages), _decoding(pages.size()), _taken(pages.size(), false) {
    for (size_t i = 0; i < _pages.size(); ++i)
        if (_pages[i].start) _decoding[i] = engine::run_in_background(web::worker_launch(), decode, _pages[i]);
}

PagePixels SdlAtlasPages::take(size_t index) {
    if (index >= _pages.size()) {
        PagePixels none;
        none.error = "no such page";
        return none;
    }
    _taken[index] = true;
    PagePixels pixels = _decoding[index].valid() ? _decoding[index].get() : decode(_pages[index]);
    start_next();
    return pixels;
}

void SdlAtlasPages::decode_rest() {
    _rest = true;
    start_next();
}

std::optional<size_t> SdlAtlasPages::ready() {
    for (size_t i = 0; i < _pages.size(); ++i)
        if (!_taken[i] && finished(_decoding[i])) return i;
    return std::nullopt;
}

void SdlAtlasPages::release(PagePixels pixels) {
    if (web::in_browser()) {
        free_pixels(std::move(pixels));
        return;
    }
    std::erase_if(_releasing, [](const std::future<void>& f) { return finished(f); });
    _releasing.push_back(engine::run_in_background(std::launch::async, free_pixels, std::move(pixels)));
}

void SdlAtlasPages::start_next() {
    if (!_rest) return;
    // One background decoding at a time: the game keeps the other core for itself.
    for (size_t i = 0; i < _pages.size(); ++i)
        if (!_taken[i] && _decoding[i].valid() && !finished(_decoding[i])) return;
    for (size_t i = 0; i < _pages.size(); ++i) {
        if (_taken[i] || _decoding[i].valid()) continue;
        _decoding[i] = engine::run_in_background(web::worker_launch(), decode, _pages[i]);
        return;
    }
}

}  // namespace backends

#include "backends/sdl/sdl_libraries.h"

#include <SDL2/SDL.h>

#include <iterator>
#include <optional>

namespace backends {

namespace {

#ifndef __EMSCRIPTEN__
// The libraries' file names as their runtime packages install them: stable for all of SDL2.
constexpr const char* MIXER_FILE = "libSDL2_mixer-2.0.so.0";
constexpr const char* IMAGE_FILE = "libSDL2_image-2.0.so.0";
constexpr const char* TEXT_FILE = "libSDL2_ttf-2.0.so.0";
#endif

#define FANGWICK_LIBRARY_NAME(f) #f,
#define FANGWICK_LIBRARY_LINKED(f) library.f = &::f;
#define FANGWICK_LIBRARY_FOUND(f) library.f = reinterpret_cast<decltype(library.f)>(found[next++]);

std::optional<MixerLibrary> load_mixer(std::string& error) {
    MixerLibrary library;
#ifdef __EMSCRIPTEN__
    (void)error;
    FANGWICK_MIXER_FUNCTIONS(FANGWICK_LIBRARY_LINKED)
#else
    constexpr const char* names[] = {FANGWICK_MIXER_FUNCTIONS(FANGWICK_LIBRARY_NAME)};
    void* found[std::size(names)] = {};
    if (!open_library(MIXER_FILE, names, found, std::size(names), error)) return std::nullopt;
    size_t next = 0;
    FANGWICK_MIXER_FUNCTIONS(FANGWICK_LIBRARY_FOUND)
#endif
    return library;
}

std::optional<ImageLibrary> load_image(std::string& error) {
    ImageLibrary library;
#ifdef __EMSCRIPTEN__
    (void)error;
    FANGWICK_IMAGE_FUNCTIONS(FANGWICK_LIBRARY_LINKED)
#else
    constexpr const char* names[] = {FANGWICK_IMAGE_FUNCTIONS(FANGWICK_LIBRARY_NAME)};
    void* found[std::size(names)] = {};
    if (!open_library(IMAGE_FILE, names, found, std::size(names), error)) return std::nullopt;
    size_t next = 0;
    FANGWICK_IMAGE_FUNCTIONS(FANGWICK_LIBRARY_FOUND)
#endif
    return library;
}

std::optional<TextLibrary> load_text(std::string& error) {
    TextLibrary library;
#ifdef __EMSCRIPTEN__
    FANGWICK_TEXT_FUNCTIONS(FANGWICK_LIBRARY_LINKED)
#else
    constexpr const char* names[] = {FANGWICK_TEXT_FUNCTIONS(FANGWICK_LIBRARY_NAME)};
    void* found[std::size(names)] = {};
    if (!open_library(TEXT_FILE, names, found, std::size(names), error)) return std::nullopt;
    size_t next = 0;
    FANGWICK_TEXT_FUNCTIONS(FANGWICK_LIBRARY_FOUND)
#endif
    if (!library.TTF_WasInit() && library.TTF_Init() != 0) {
        error = std::string("SDL_ttf does not start: ") + SDL_GetError();
        return std::nullopt;
    }
    return library;
}

#undef FANGWICK_LIBRARY_NAME
#undef FANGWICK_LIBRARY_LINKED
#undef FANGWICK_LIBRARY_FOUND

}  // namespace

bool open_library(const char* file, const char* const* names, void** found, size_t count, std::string& error) {
    void* handle = SDL_LoadObject(file);
    if (!handle) {
        error = std::string(file) + " cannot be opened: " + SDL_GetError();
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        found[i] = SDL_LoadFunction(handle, names[i]);
        if (!found[i]) {
            error = std::string(file) + " has no " + names[i];
            SDL_UnloadObject(handle);
            return false;
        }
    }
    // Kept open for the process: its functions are called until exit.
    return true;
}

const MixerLibrary* mixer_library(std::string& error) {
    static std::string failure;
    static const std::optional<MixerLibrary> library = load_mixer(failure);
    if (!library) error = failure;
    return library ? &*library : nullptr;
}

const TextLibrary* text_library(std::string& error) {
    static std::string failure;
    static const std::optional<TextLibrary> library = load_text(failure);
    if (!library) error = failure;
    return library ? &*library : nullptr;
}

const ImageLibrary* image_library(std::string& error) {
    static std::string failure;
    static const std::optional<ImageLibrary> library = load_image(failure);
    if (!library) error = failure;
    return library ? &*library : nullptr;
}

}  // namespace backends

#include "backends/sdl/sdl_libraries.h"

#include <SDL2/SDL.h>

#include <iterator>
#include <optional>
#include <type_traits>

namespace backends {

namespace {

#define FANGWICK_LIBRARY_NAME(f) #f,
#define FANGWICK_LIBRARY_LINKED(f) library.f = &::f;
#define FANGWICK_LIBRARY_FOUND(f) library.f = reinterpret_cast<decltype(library.f)>(found[next++]);

// `load(std::type_identity<Table>, error)`: the table of `functions`, from the library file `file` (its
// name as the runtime package installs it, stable for all of SDL2), or in the browser the linked ones.
#ifdef __EMSCRIPTEN__
#define FANGWICK_LIBRARY_LOADER(Table, functions, file)                  \
    std::optional<Table> load(std::type_identity<Table>, std::string&) { \
        Table library;                                                   \
        functions(FANGWICK_LIBRARY_LINKED) return library;               \
    }
#else
#define FANGWICK_LIBRARY_LOADER(Table, functions, file)                                      \
    std::optional<Table> load(std::type_identity<Table>, std::string& error) {               \
        constexpr const char* names[] = {functions(FANGWICK_LIBRARY_NAME)};                  \
        void* found[std::size(names)] = {};                                                  \
        if (!open_library(file, names, found, std::size(names), error)) return std::nullopt; \
        Table library;                                                                       \
        size_t next = 0;                                                                     \
        functions(FANGWICK_LIBRARY_FOUND) return library;                                    \
    }
#endif

FANGWICK_LIBRARY_LOADER(MixerLibrary, FANGWICK_MIXER_FUNCTIONS, "libSDL2_mixer-2.0.so.0")
FANGWICK_LIBRARY_LOADER(ImageLibrary, FANGWICK_IMAGE_FUNCTIONS, "libSDL2_image-2.0.so.0")
FANGWICK_LIBRARY_LOADER(TextLibrary, FANGWICK_TEXT_FUNCTIONS, "libSDL2_ttf-2.0.so.0")

#undef FANGWICK_LIBRARY_LOADER
#undef FANGWICK_LIBRARY_NAME
#undef FANGWICK_LIBRARY_LINKED
#undef FANGWICK_LIBRARY_FOUND

// The table, loaded on the first call (from any thread); nullptr with `error` once it could not be.
template <class Table>
const Table* opened(std::string& error) {
    static std::string failure;
    static const std::optional<Table> library = load(std::type_identity<Table>{}, failure);
    if (!library) error = failure;
    return library ? &*library : nullptr;
}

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

const MixerLibrary* mixer_library(std::string& error) { return opened<MixerLibrary>(error); }

const ImageLibrary* image_library(std::string& error) { return opened<ImageLibrary>(error); }

const TextLibrary* text_library(std::string& error) {
    static std::string failure;
    static const TextLibrary* started = [] {
        const TextLibrary* text = opened<TextLibrary>(failure);
        if (text && !text->TTF_WasInit() && text->TTF_Init() != 0) {
            failure = std::string("SDL_ttf does not start: ") + SDL_GetError();
            return static_cast<const TextLibrary*>(nullptr);
        }
        return text;
    }();
    if (!started) error = failure;
    return started;
}

}  // namespace backends

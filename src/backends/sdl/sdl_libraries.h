#pragma once
// SDL_mixer and SDL_image, opened when first used rather than linked. Between them they pull in some
// thirty libraries (codecs, a synthesizer, image formats) that the first frame does not need, and whose
// loading would otherwise come before main(): the mixer opens on the audio worker once the window is up,
// the image library when the window's icon is set or a screenshot is written. The browser build links
// both, and there the tables point at the linked functions.
//
// Each table's members carry the functions' own names: `mixer_library()->Mix_HaltChannel(channel)`.
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_mixer.h>

#include <cstddef>
#include <string>

namespace backends {

// clang-format off
#define FANGWICK_MIXER_FUNCTIONS(X) \
    X(Mix_OpenAudio) X(Mix_CloseAudio) X(Mix_QuerySpec) X(Mix_AllocateChannels) X(Mix_PlayChannelTimed) \
    X(Mix_HaltChannel) X(Mix_Pause) X(Mix_Resume) X(Mix_Playing) X(Mix_Volume) X(Mix_LoadWAV_RW) X(Mix_FreeChunk)

#define FANGWICK_IMAGE_FUNCTIONS(X) \
    X(IMG_Init) X(IMG_Load) X(IMG_SavePNG) X(IMG_LoadTexture)
// clang-format on

#define FANGWICK_LIBRARY_MEMBER(f) decltype(&::f) f = nullptr;

struct MixerLibrary {
    FANGWICK_MIXER_FUNCTIONS(FANGWICK_LIBRARY_MEMBER)
};

struct ImageLibrary {
    FANGWICK_IMAGE_FUNCTIONS(FANGWICK_LIBRARY_MEMBER)
};

#undef FANGWICK_LIBRARY_MEMBER

// The library's functions, the library opened on the first call (from any thread; later calls return the
// same table); nullptr once it could not be opened, with `error` naming the file and what failed.
const MixerLibrary* mixer_library(std::string& error);
const ImageLibrary* image_library(std::string& error);

// Opens the library `file` and resolves `names` from it into `found` (as many): false, with `error`, when
// the file cannot be opened or lacks one of them (and then it is closed again).
bool open_library(const char* file, const char* const* names, void** found, size_t count, std::string& error);

}  // namespace backends

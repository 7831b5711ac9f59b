#pragma once
// SDL_mixer, SDL_image and SDL_ttf, opened when first used rather than linked. Between them they pull in
// some forty libraries (codecs, a synthesizer, image formats, font shaping) that the first frame does not
// need, and whose loading would otherwise come before main(): the mixer opens on the audio worker once the
// first frame is up, the image library when the window's icon is set or a screenshot is written, the font
// library on a worker after the first frame (or by the first text drawn, if sooner). The browser build
// links all three, and there the tables point at the linked functions.
//
// Each table's members carry the functions' own names: `mixer_library()->Mix_HaltChannel(channel)`.
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_mixer.h>
#include <SDL2/SDL_ttf.h>

#include <cstddef>
#include <string>

namespace backends {

// clang-format off
#define FANGWICK_MIXER_FUNCTIONS(X) \
    X(Mix_OpenAudio) X(Mix_CloseAudio) X(Mix_QuerySpec) X(Mix_AllocateChannels) X(Mix_PlayChannelTimed) \
    X(Mix_HaltChannel) X(Mix_Pause) X(Mix_Resume) X(Mix_Playing) X(Mix_Volume) X(Mix_LoadWAV_RW) X(Mix_FreeChunk)

#define FANGWICK_IMAGE_FUNCTIONS(X) \
    X(IMG_Init) X(IMG_Load) X(IMG_SavePNG) X(IMG_LoadTexture)

#define FANGWICK_TEXT_FUNCTIONS(X) \
    X(TTF_WasInit) X(TTF_Init) X(TTF_OpenFont) X(TTF_CloseFont) X(TTF_SetFontWrappedAlign) \
    X(TTF_RenderUTF8_Blended_Wrapped) X(TTF_SizeUTF8) X(TTF_FontHeight) X(TTF_FontLineSkip) \
    X(TTF_GlyphIsProvided32)
// clang-format on

// The argument is the member's name: a declared name cannot be put in parentheses.
// NOLINTNEXTLINE(bugprone-macro-parentheses)
#define FANGWICK_LIBRARY_MEMBER(f) decltype(&::f) f = nullptr;

struct MixerLibrary {
    FANGWICK_MIXER_FUNCTIONS(FANGWICK_LIBRARY_MEMBER)
};

struct ImageLibrary {
    FANGWICK_IMAGE_FUNCTIONS(FANGWICK_LIBRARY_MEMBER)
};

struct TextLibrary {
    FANGWICK_TEXT_FUNCTIONS(FANGWICK_LIBRARY_MEMBER)
};

#undef FANGWICK_LIBRARY_MEMBER

// The library's functions, the library opened on the first call (from any thread; later calls return the
// same table); nullptr once it could not be opened, with `error` naming the file and what failed.
const MixerLibrary* mixer_library(std::string& error);
const ImageLibrary* image_library(std::string& error);
// SDL_ttf, started (TTF_Init) as it is opened.
const TextLibrary* text_library(std::string& error);

// Opens the library `file` and resolves `names` from it into `found` (as many): false, with `error`, when
// the file cannot be opened or lacks one of them (and then it is closed again).
bool open_library(const char* file, const char* const* names, void** found, size_t count, std::string& error);

}  // namespace backends

// SDL_mixer, SDL_image and SDL_ttf are opened at run time: every function the game calls is found, and a library
// that cannot be opened, or lacks a function, is a clear error rather than a crash.
#include "backends/sdl/sdl_libraries.h"

#include <gtest/gtest.h>

namespace {

TEST(SdlLibrariesTest, TheMixerImageAndFontLibrariesOpenWithEveryFunction) {
    std::string error;
    const backends::MixerLibrary* mixer = backends::mixer_library(error);
    ASSERT_TRUE(mixer) << error;
    EXPECT_TRUE(mixer->Mix_OpenAudio && mixer->Mix_PlayChannelTimed && mixer->Mix_FreeChunk);
    EXPECT_EQ(backends::mixer_library(error), mixer) << "opened once";
    const backends::ImageLibrary* image = backends::image_library(error);
    ASSERT_TRUE(image) << error;
    EXPECT_TRUE(image->IMG_Load && image->IMG_SavePNG);
    const backends::TextLibrary* text = backends::text_library(error);
    ASSERT_TRUE(text) << error;
    EXPECT_EQ(text->TTF_WasInit(), 1) << "started as it opens";
}

TEST(SdlLibrariesTest, AMissingLibraryOrFunctionIsNamed) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the browser build links its libraries";
#endif
    const char* names[] = {"SDL_Init", "SDL_NoSuchFunction"};
    void* found[2] = {};
    std::string error;
    EXPECT_FALSE(backends::open_library("libfangwick-no-such-library.so.0", names, found, 2, error));
    EXPECT_NE(error.find("libfangwick-no-such-library.so.0 cannot be opened"), std::string::npos) << error;
    // SDL itself, which the game links: closing it again unloads nothing.
    EXPECT_FALSE(backends::open_library("libSDL2-2.0.so.0", names, found, 2, error));
    EXPECT_NE(error.find("has no SDL_NoSuchFunction"), std::string::npos) << error;
}

}  // namespace

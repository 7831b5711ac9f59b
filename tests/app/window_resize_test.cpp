// The game in a window on SDL's dummy video driver laid out for the drawable it draws to: after the
// window changes size without telling (a switch to full screen and back can deliver its size only after
// the next frame), the next frame is already laid out for the drawable's size.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/host/game_host.h"
#include "app/window/window_game.h"
#include "common/temp_dir.h"
#include "engine/context/engine_context.h"
#include "engine/platform/screen.h"

namespace {

TEST(WindowResizeTest, EachFrameTakesTheDrawableSizeEvenWhenNoResizeWasAnnounced) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    testing_support::TempDir dir;
    app::HeadlessOptions options;
    options.data_dir = dir.path().string();
    options.package_dir = FANGWICK_TEST_PACKAGE_DIR;
    auto game = std::make_unique<app::WindowGame>(options);
    std::string error;
    ASSERT_TRUE(game->open(error)) << error;
    game->boot();
    ASSERT_TRUE(game->run_once());
    SDL_Window* window = SDL_GetWindowFromID(1);
    ASSERT_NE(window, nullptr);
    SDL_Renderer* renderer = SDL_GetRenderer(window);
    ASSERT_NE(renderer, nullptr);

    for (const auto& [w, h] : {std::pair{960, 600}, std::pair{1440, 900}, std::pair{640, 480}}) {
        SDL_SetWindowSize(window, w, h);
        // The window's own notice of its new size is lost.
        SDL_PumpEvents();
        SDL_FlushEvent(SDL_WINDOWEVENT);
        ASSERT_TRUE(game->run_once());
        int drawable_w = 0, drawable_h = 0;
        SDL_GetRendererOutputSize(renderer, &drawable_w, &drawable_h);
        const engine::Screen& screen = game->host().engine().screen();
        EXPECT_EQ(screen.width(), drawable_w) << w << "x" << h;
        EXPECT_EQ(screen.height(), drawable_h) << w << "x" << h;
        EXPECT_EQ(drawable_w, w);
    }
    game.reset();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_RENDER_DRIVER");
}

}  // namespace

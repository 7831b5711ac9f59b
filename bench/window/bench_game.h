#pragma once
// The game in a window for the window's timed runs: the SDL window, the frame drawing over it and the
// headless game drawing through it, booted. Made by open_bench_game, or nothing with `error` set.
#include <memory>
#include <string>

#include "app/headless/headless_game.h"
#include "app/window/frame_drawing.h"
#include "backends/sdl/sdl_display.h"

namespace bench {

struct BenchGame {
    std::unique_ptr<backends::SdlDisplay> display;
    std::unique_ptr<app::FrameDrawing> drawing;
    std::unique_ptr<app::HeadlessGame> game;
};

std::unique_ptr<BenchGame> open_bench_game(const app::HeadlessOptions& options, std::string& error);

}  // namespace bench

#include "app/window/screenshot_run.h"

#include <algorithm>

#include <memory>

#include "app/headless/headless_game.h"
#include "app/window/frame_drawing.h"
#include "backends/sdl/sdl_display.h"

namespace app {

int run_screenshot(const HeadlessOptions& options, std::string& error) {
    HeadlessGame game(options);
    if (!game.prepare(error)) return 2;
    std::unique_ptr<backends::SdlDisplay> display =
        backends::SdlDisplay::open_surface(options.width, options.height, error);
    if (!display) return 1;
    const int64_t total = std::max<int64_t>(options.frame_count(), 1);
    // Only the last frame is drawn: the game runs exactly as headless until then.
    std::unique_ptr<FrameDrawing> drawing;
    if (total == 1) drawing = std::make_unique<FrameDrawing>(*display);
    game.boot();
    while (game.frames_run() < total) {
        if (game.frames_run() == total - 1 && !drawing) drawing = std::make_unique<FrameDrawing>(*display);
        game.step();
    }
    if (!display->save_png(options.screenshot_file, error)) return 1;
    return 0;
}

}  // namespace app

#include "app/window/window_entry.h"

#include "app/web/page_game.h"
#include "app/window/screenshot_run.h"
#include "app/window/window_game.h"

extern "C" int fangwick_window_main(const app::HeadlessOptions& options, std::string& message) {
    if (options.mode == app::HeadlessOptions::Mode::Screenshot) {
        std::string error;
        const int status = app::run_screenshot(options, error);
        if (status != 0) message = (status == 1 ? "fatal error: " : "") + error;
        return status;
    }
#ifdef __EMSCRIPTEN__
    // The page drives the frames after main returns; the game lives as long as the page.
    static app::PageGame page(options);
    page.start();
    return 0;
#else
    std::string error;
    app::WindowGame game(options);
    if (!game.open(error)) {
        message = error + " (try --screenshot FILE.png or --headless)";
        return 1;
    }
    game.run();
    return 0;
#endif
}

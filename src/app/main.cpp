// fangwick: the game.
//   fangwick [--data-dir DIR] [--package DIR]                          in a window
//   fangwick --headless ...                                            on the null backends, with a report
//   fangwick --screenshot FILE.png [--size WxH] ...                    the last frame of a headless run
// Exit statuses as the usage text gives them.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/boot/data_folder.h"
#include "app/headless/headless_game.h"
#include "app/headless/options.h"
#include "app/host/game_host.h"
#include "app/web/page_game.h"
#include "app/window/screenshot_run.h"
#include "app/window/window_game.h"
#include "engine/platform/device_language.h"

namespace {

int run_headless(const app::HeadlessOptions& options) {
    std::string error;
    app::HeadlessGame game(options);
    if (!game.prepare(error)) {
        std::cerr << "fangwick: " << error << '\n';
        return 2;
    }
    game.run();
    if (!game.write_report(error)) {
        std::cerr << "fangwick: fatal error: cannot write the report: " << error << '\n';
        return 1;
    }
    return 0;
}

int run_window(const app::HeadlessOptions& options) {
#ifdef __EMSCRIPTEN__
    // The page drives the frames after main returns; the game lives as long as the page.
    static app::PageGame page(options);
    page.start();
    return 0;
#endif
    std::string error;
    app::WindowGame game(options);
    if (!game.open(error)) {
        std::cerr << "fangwick: " << error << " (try --screenshot FILE.png or --headless)\n";
        return 1;
    }
    game.run();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    std::optional<app::HeadlessOptions> options = app::parse_options(args, error);
    if (!options) {
        std::cerr << "fangwick: " << error << '\n' << app::USAGE;
        return 2;
    }
#ifndef __EMSCRIPTEN__
    // Without --lang, the device's language as a POSIX program reads it; a page asks the browser.
    if (options->language.empty()) options->language = app::game_language(engine::environment_languages());
#endif
    try {
        switch (options->mode) {
            case app::HeadlessOptions::Mode::Headless:
                return run_headless(*options);
            case app::HeadlessOptions::Mode::Window:
                return run_window(*options);
            case app::HeadlessOptions::Mode::Screenshot: {
                const int status = app::run_screenshot(*options, error);
                if (status != 0) std::cerr << "fangwick: " << (status == 1 ? "fatal error: " : "") << error << '\n';
                return status;
            }
        }
    } catch (const app::DataFolderInUse& e) {
        std::cerr << "fangwick: " << e.what() << '\n';
        return 3;
    } catch (const std::exception& e) {
        std::cerr << "fangwick: fatal error: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

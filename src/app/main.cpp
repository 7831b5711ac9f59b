// fangwick: the game.
//   fangwick [--data-dir DIR] [--package DIR]                          in a window
//   fangwick --headless ...                                            on the null backends, with a report
//   fangwick --screenshot FILE.png [--size WxH] ...                    the last frame of a headless run
// Exit statuses as the usage text gives them. A headless run loads no SDL: the window and the screenshot
// come from the window module (app/launch/window_module.h).
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/boot/data_folder.h"
#include "app/boot/package_check.h"
#include "app/headless/headless_game.h"
#include "app/headless/options.h"
#include "app/host/game_host.h"
#include "app/launch/window_module.h"
#include "app/window/window_entry.h"
#include "engine/platform/device_language.h"
#include "engine/resources/package.h"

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
    if (!game.write_draw_list(error)) {
        std::cerr << "fangwick: fatal error: cannot write the draw list: " << error << '\n';
        return 1;
    }
    return 0;
}

// The window and the screenshot: linked in the browser, opened from their module on the desktop.
int run_with_window(const app::HeadlessOptions& options) {
    std::string message;
#ifdef __EMSCRIPTEN__
    const int status = fangwick_window_main(options, message);
#else
    const int status = app::run_window_module(options, message);
#endif
    if (!message.empty()) std::cerr << "fangwick: " << message << '\n';
    return status;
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
    if (options->help) {
        std::cout << app::USAGE;
        return 0;
    }
#ifndef __EMSCRIPTEN__
    // Before anything reads out of it (the page's package is built in).
    const std::filesystem::path package = engine::Package::resolve_dir(options->package_dir, app::APP_IDENTITY.name);
    if (const std::optional<std::string> problem = app::package_problem(package)) {
        std::cerr << "fangwick: fatal error: the folder " << package.string() << " is not a game package: " << *problem
                  << '\n';
        return 1;
    }
    // Without --lang, the device's language as a POSIX program reads it; a page asks the browser.
    if (options->language.empty()) options->language = app::game_language(engine::environment_languages());
#endif
    try {
        switch (options->mode) {
            case app::HeadlessOptions::Mode::Headless:
                return run_headless(*options);
            case app::HeadlessOptions::Mode::Window:
            case app::HeadlessOptions::Mode::Screenshot:
                return run_with_window(*options);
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

#pragma once
// Opens the window module (fangwick-window.so: the window and screenshot paths with the SDL backends)
// and runs `options` through it, so SDL and the libraries it pulls in are loaded only by a run that
// opens a window or draws a screenshot. The module is looked for beside the executable (the build
// tree) and in <prefix>/lib/fangwick (an installed game, the executable in <prefix>/bin).
#include <filesystem>
#include <string>

#include "app/headless/options.h"

namespace app {

inline constexpr const char* WINDOW_MODULE_FILE = "fangwick-window.so";

// Where the module of the executable in `executable_dir` is: the first that exists, else the one beside.
std::filesystem::path window_module_path(const std::filesystem::path& executable_dir);

// fangwick_window_main (app/window/window_entry.h) from the module; exit status 1 with `message` naming
// the file when it cannot be opened.
int run_window_module(const HeadlessOptions& options, std::string& message);

}  // namespace app

#pragma once
// The way in to the window and screenshot paths, the only code that needs SDL. On the desktop they are
// built as a module of their own that `fangwick` opens only for those two ways of running
// (app/launch/window_module.h), so a headless run never loads SDL; the browser build links them.
#include <string>

#include "app/headless/options.h"

// Runs `options` (Mode::Window or Mode::Screenshot) to the end: the process's exit status, with
// `message` set to what to print after "fangwick: " when it is not empty. Errors the game raises while
// booting (DataFolderInUse, std::runtime_error) reach the caller.
extern "C" int fangwick_window_main(const app::HeadlessOptions& options, std::string& message);

#pragma once
// `fangwick --screenshot FILE.png`: the headless run (same flags, same fixed 60 Hz step, same result for
// the same flags) with its last frame drawn by SDL's software renderer onto a surface and written as a
// PNG. Needs no display and no sound card. The picture is --size pixels, or the screen a --script names
// (the taps of a script land on its own screen). With --autoplay the bot plays (and --procedure gives
// the patients their procedures) as in the headless run; a run whose patients are all played before
// its length ends one frame after the last of them, and that frame is the picture.
#include <string>

#include "app/headless/options.h"

namespace app {

// Exit status: 0 written, 2 for an unusable script, 1 for a fatal error (message in `error`).
int run_screenshot(const HeadlessOptions& options, std::string& error);

}  // namespace app

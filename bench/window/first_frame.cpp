// fangwick-first-frame: the game's warm start in its window, on SDL's offscreen video driver: opens the
// window and the backends, boots the game, runs one pass of the window loop (the first presented frame)
// and quits. Time it and read its peak memory against fangwick-bare-window. Prints the wall clock (in
// nanoseconds since the epoch) at which its first frame was presented, for bench/window/start-figures.
//   fangwick-first-frame [--data-dir DIR] [--package DIR]
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/window/window_game.h"

namespace {

long long presented_at_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    app::HeadlessOptions options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--data-dir") options.data_dir = argv[i + 1];
        if (flag == "--package") options.package_dir = argv[i + 1];
    }
    app::WindowGame game(options);
    std::string error;
    if (!game.open(error)) {
        std::cerr << error << '\n';
        return 1;
    }
    game.boot();
    const bool presented = game.run_once();
    std::cout << "presented_at_ns " << presented_at_ns() << '\n';
    return presented ? 0 : 1;
}

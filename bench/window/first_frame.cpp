// fangwick-first-frame: the game's warm start in its window, on SDL's offscreen video driver unless
// SDL_VIDEODRIVER names another (x11 under Xvfb): opens the window and the backends, boots the game, runs
// one pass of the window loop (the first presented frame: the game's loading cover) and quits. Time it and
// read its peak memory against fangwick-bare-window. Prints the wall clock (in nanoseconds since the epoch)
// at which its first frame was presented, for bench/window/start-figures. With --hallway it goes on until
// the first presented frame that shows the hallway without the loading cover, and prints when that was too.
//   fangwick-first-frame [--data-dir DIR] [--package DIR] [--hallway]
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "app/window/frame_drawing.h"
#include "app/window/window_game.h"
#include "engine/render/draw_list.h"
#include "engine/render/draw_list_builder.h"

namespace {

long long presented_at_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The hallway's own sprites are drawn, and the loading cover over them is gone.
bool shows_hallway(const engine::DrawList& list) {
    const auto drawn = [&](auto&& test) {
        return std::any_of(list.items.begin(), list.items.end(),
                           [&](const engine::DrawItem& item) { return test(item.sprite); });
    };
    return drawn([](std::string_view s) { return s.starts_with("Blocks/Hallway/"); }) &&
           !drawn([](std::string_view s) { return s == "UI/loading_background"; });
}

// The hallway comes a frame or two after the cover; a run that never shows it is a failure, not a figure.
constexpr int MAX_FRAMES_TO_HALLWAY = 600;

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    app::HeadlessOptions options;
    bool hallway = false;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--hallway") hallway = true;
        if (i + 1 >= argc) continue;
        if (flag == "--data-dir") options.data_dir = argv[++i];
        if (flag == "--package") options.package_dir = argv[++i];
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
    if (!presented) return 1;
    if (!hallway) return 0;
    for (int frame = 1; !shows_hallway(game.drawing().builder().list()); ++frame)
        if (frame == MAX_FRAMES_TO_HALLWAY || !game.run_once()) {
            std::cerr << "no frame showed the hallway\n";
            return 1;
        }
    std::cout << "hallway_at_ns " << presented_at_ns() << '\n';
    return 0;
}

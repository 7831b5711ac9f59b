#include "bench/window/bench_game.h"

#include "app/boot/data_folder.h"
#include "app/host/game_host.h"
#include "backends/sdl/sdl_render_backend.h"
#include "engine/resources/package.h"

namespace bench {

std::unique_ptr<BenchGame> open_bench_game(const app::HeadlessOptions& options, std::string& error) {
    auto made = std::make_unique<BenchGame>();
    made->display = backends::SdlDisplay::open_window({}, error);
    if (!made->display) return nullptr;
    made->drawing = std::make_unique<app::FrameDrawing>(
        engine::Package::resolve_dir(options.package_dir, app::APP_IDENTITY.name) / "resources");
    made->drawing->attach(*made->display);
    made->game = std::make_unique<app::HeadlessGame>(options, &made->drawing->backend());
    if (!made->game->prepare(error)) return nullptr;
    made->display->sync_screen();
    made->game->host().set_draw_list_builder(&made->drawing->builder());
    made->game->boot();
    return made;
}

}  // namespace bench

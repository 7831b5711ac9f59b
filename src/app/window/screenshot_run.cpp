#include "app/window/screenshot_run.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "app/headless/headless_game.h"
#include "app/host/game_host.h"
#include "app/window/frame_drawing.h"
#include "backends/sdl/sdl_display.h"
#include "backends/sdl/sdl_render_backend.h"
#include "engine/context/engine_context.h"
#include "engine/input/finger_script.h"
#include "engine/render/draw_list_builder.h"
#include "engine/resources/package.h"
#include "engine/scene/scene.h"

namespace app {

int run_screenshot(const HeadlessOptions& options, std::string& error) {
    FrameDrawing drawing(engine::Package::resolve_dir(options.package_dir, APP_IDENTITY.name) / "resources");
    // A script's taps are in its own screen's pixels and the game runs on that screen, so the picture
    // takes the script's size in place of --size.
    int width = options.width, height = options.height;
    if (!options.script_file.empty()) {
        std::optional<engine::FingerScript> script = engine::FingerScript::load(options.script_file, error);
        if (!script) return 2;
        width = script->width;
        height = script->height;
    }
    std::unique_ptr<backends::SdlDisplay> display = backends::SdlDisplay::open_surface(width, height, error);
    if (!display) return 1;
    drawing.attach(*display);
    HeadlessGame game(options, &drawing.backend());
    if (!game.prepare(error)) return 2;
    display->sync_screen();
    // Only the last frame is drawn: the game runs exactly as headless until then.
    const int64_t total = std::max<int64_t>(options.frame_count(), 1);
    if (total == 1) game.host().set_draw_list_builder(&drawing.builder());
    game.boot();
    if (!options.scene.empty()) {
        engine::SceneManager& scenes = game.host().engine().scenes();
        if (!scenes.has_builder(options.scene)) {
            error = "--scene: there is no scene named \"" + options.scene + "\"";
            return 2;
        }
        scenes.load(options.scene);
    }
    while (game.frames_run() < total) {
        // An autoplay run ends as the headless one does, once its patients are played; which frame that is
        // shows only afterwards, so the picture is the one frame after it.
        const bool last = game.frames_run() == total - 1 || game.autoplay_done();
        if (last) game.host().set_draw_list_builder(&drawing.builder());
        game.step();
        if (last) break;
    }
    if (!display->save_png(options.screenshot_file, error)) return 1;
    if (!game.write_draw_list(drawing.builder().list(), error)) {
        error = "cannot write the draw list: " + error;
        return 1;
    }
    return 0;
}

}  // namespace app

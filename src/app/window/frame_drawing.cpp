#include "app/window/frame_drawing.h"

#include "backends/sdl/sdl_display.h"
#include "backends/sdl/sdl_render_backend.h"
#include "engine/render/draw_list_builder.h"
#include "engine/render/sprite_catalogue.h"

namespace app {

FrameDrawing::FrameDrawing(backends::SdlDisplay& display, const std::filesystem::path& resources)
    : _catalogue(std::make_unique<engine::SpriteCatalogue>()) {
    _catalogue->load(resources / "Textures" / "atlas.json");
    _backend = std::make_unique<backends::SdlRenderBackend>(
        display.renderer(), *_catalogue, resources / "Fonts" / "Quicksand-Bold.ttf", display.is_window());
    _builder = std::make_unique<engine::DrawListBuilder>(*_catalogue);
}

FrameDrawing::~FrameDrawing() {
    _builder.reset();
    _backend.reset();
}

}  // namespace app

#include "app/window/frame_drawing.h"

#include <cassert>

#include "backends/sdl/sdl_display.h"
#include "backends/sdl/sdl_render_backend.h"
#include "engine/render/draw_list_builder.h"
#include "engine/render/sprite_catalogue.h"

namespace app {

FrameDrawing::FrameDrawing(const std::filesystem::path& resources_dir)
    : _resources_dir(resources_dir), _catalogue(std::make_unique<engine::SpriteCatalogue>()) {
    _catalogue->load(resources_dir / "Textures" / "atlas.json");
    _builder = std::make_unique<engine::DrawListBuilder>(*_catalogue);
}

FrameDrawing::~FrameDrawing() {
    _builder.reset();
    _backend.reset();
}

void FrameDrawing::attach(backends::SdlDisplay& display) {
    assert(!_backend && "FrameDrawing::attach runs once");
    _backend = std::make_unique<backends::SdlRenderBackend>(
        display.renderer(), *_catalogue, _resources_dir / "Fonts" / "Quicksand-Bold.ttf", display.is_window());
}

}  // namespace app

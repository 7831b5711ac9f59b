#pragma once
// The floor a frame's drawing is measured against: a draw list replayed with bare SDL calls, every quad
// of a page in one SDL_RenderGeometry call (order across pages ignored), each text run as one copy of a
// texture made up front. Used by the frame benchmark only.
#include <memory>
#include <vector>

#include "engine/render/draw_list.h"

struct SDL_Renderer;

namespace engine {
class SpriteCatalogue;
}

namespace backends {

class SdlBareReplay {
public:
    SdlBareReplay(SDL_Renderer* renderer, const engine::SpriteCatalogue& catalogue, const engine::DrawList& list,
                  const std::string& font_file);
    ~SdlBareReplay();
    SdlBareReplay(const SdlBareReplay&) = delete;
    SdlBareReplay& operator=(const SdlBareReplay&) = delete;

    // Clears, draws and presents once; returns the draw calls made.
    int draw();

private:
    struct Data;
    std::unique_ptr<Data> _data;
};

}  // namespace backends

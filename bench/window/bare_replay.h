#pragma once
// The floor a frame's drawing is measured against: a draw list replayed with bare SDL calls, every quad
// of a page in one SDL_RenderGeometry call (order across pages ignored), every texture blended, each text
// run as one copy of a texture made up front. The pages become textures once; each replayed list is
// handed over with replay() outside the timed frames.
#include <memory>
#include <string>

#include "engine/render/draw_list.h"

struct SDL_Renderer;

namespace engine {
class SpriteCatalogue;
}

namespace bench {

class BareReplay {
public:
    BareReplay(SDL_Renderer* renderer, const engine::SpriteCatalogue& catalogue, const std::string& font_file);
    ~BareReplay();
    BareReplay(const BareReplay&) = delete;
    BareReplay& operator=(const BareReplay&) = delete;

    // Takes the list the next draws replay (its quads and the textures of its texts).
    void replay(const engine::DrawList& list);
    // Clears, draws and presents once; returns the draw calls made.
    int draw();

private:
    struct Data;
    std::unique_ptr<Data> _data;
};

}  // namespace bench

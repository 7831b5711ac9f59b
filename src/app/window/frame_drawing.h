#pragma once
// What draws the game's frames on an SDL display: the package's sprite catalogue, the engine's
// draw-list builder and the SDL render backend, made and torn down together. GameHost is handed the
// backend as its renderer and the builder as its source of draw lists.
//
// Made in two steps: the constructor reads the catalogue and makes the builder (the game boots with it
// while the display opens), attach() makes the backend on the open display, and the backend starts
// decoding the start pages. Decoding them while the display opens was slower: the decoder's fresh memory
// and the graphics driver's loading take the same process-wide lock.
#include <filesystem>
#include <memory>

namespace backends {
class SdlDisplay;
class SdlRenderBackend;
}  // namespace backends

namespace engine {
class DrawListBuilder;
class SpriteCatalogue;
}  // namespace engine

namespace app {

class FrameDrawing {
public:
    // Reads the catalogue from the package's resources folder (a missing one is logged and every sprite
    // drawn flat).
    explicit FrameDrawing(const std::filesystem::path& resources_dir);
    ~FrameDrawing();
    FrameDrawing(const FrameDrawing&) = delete;
    FrameDrawing& operator=(const FrameDrawing&) = delete;

    // Makes the render backend (which starts decoding the start pages) for `display`; once, before
    // backend().
    void attach(backends::SdlDisplay& display);

    engine::SpriteCatalogue& catalogue() { return *_catalogue; }
    engine::DrawListBuilder& builder() { return *_builder; }
    backends::SdlRenderBackend& backend() { return *_backend; }

private:
    std::filesystem::path _resources_dir;
    std::unique_ptr<engine::SpriteCatalogue> _catalogue;
    std::unique_ptr<engine::DrawListBuilder> _builder;
    std::unique_ptr<backends::SdlRenderBackend> _backend;
};

}  // namespace app

#pragma once
// What draws the game's frames on an SDL display: the package's sprite catalogue, the engine's
// draw-list builder and the SDL render backend, made and torn down together. GameHost is handed the
// backend as its renderer and the builder as its source of draw lists.
//
// Made in two steps so the atlas pages decode while the display opens: the constructor reads the
// catalogue and starts decoding, attach() makes the backend on the open display.
#include <filesystem>
#include <memory>

namespace backends {
class SdlAtlasPages;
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
    // drawn flat) and starts decoding its pages.
    explicit FrameDrawing(const std::filesystem::path& resources_dir);
    ~FrameDrawing();
    FrameDrawing(const FrameDrawing&) = delete;
    FrameDrawing& operator=(const FrameDrawing&) = delete;

    // Makes the render backend (the pages' textures) and the builder for `display`; once, before
    // builder() or backend().
    void attach(backends::SdlDisplay& display);

    engine::SpriteCatalogue& catalogue() { return *_catalogue; }
    engine::DrawListBuilder& builder() { return *_builder; }
    backends::SdlRenderBackend& backend() { return *_backend; }

private:
    std::filesystem::path _resources_dir;
    std::unique_ptr<engine::SpriteCatalogue> _catalogue;
    std::unique_ptr<backends::SdlAtlasPages> _pages;  // until attach() takes them
    std::unique_ptr<engine::DrawListBuilder> _builder;
    std::unique_ptr<backends::SdlRenderBackend> _backend;
};

}  // namespace app

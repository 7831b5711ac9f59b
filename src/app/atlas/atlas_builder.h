#pragma once
// The art build's packing step: reads the sprite catalogue source, takes the PNG rasterised from each
// sprite's SVG, packs them into atlas pages and writes the pages with the index the game's sprite
// catalogue reads (see engine/render/sprite_catalogue.h).
//
// Catalogue source (assets/art/catalogue.json): {"sprites": {NAME: {"size": [w, h], "pivot": [x, y],
// "pixels_per_unit": 100, "border": [l, b, r, t], "svg": "UI/popup.svg"}}}. Only "size" is required; a
// sprite without "svg" has no art yet and is listed in the index without a page. An optional "start":
// [PREFIX, ...] names the sprites the game's first frame draws: they go onto pages of their own, marked
// "start" in the index, which are all the game decodes before that frame. An optional "apart": [PREFIX,
// ...] names groups of sprites drawn without the rest, such as one patient's, the surgery's or the
// interface's: each (by a sprite's longest prefix) gets pages of its own, its first frame's sprites
// start pages of their own, and so does each backdrop (a large sprite of which a scene shows one, such
// as an office's room). A scene's pages then hold little it does not draw: a page takes memory only
// while drawn. A sprite none of whose pixels is transparent is marked "opaque" in the index; a large one
// with transparent edges gets its largest rectangle without a transparent pixel as its "core", when that
// holds a quarter of it or more, so the game can draw that part without blending.
#include <cstdint>
#include <filesystem>
#include <string>

namespace app {

struct AtlasBuildOptions {
    std::filesystem::path catalogue;  // the catalogue source
    std::filesystem::path png_dir;    // <svg path with .png> for every sprite that names an svg
    std::filesystem::path out_dir;    // pages atlas_<n>.qoi and atlas.json go here
    int page_size = 2048;             // largest page side
    int padding = 2;                  // pixels between packed sprites (their edge pixels are repeated into it)
    // A sprite of more pixels than this that the first frame does not draw is a backdrop, on a page of
    // its own.
    int64_t backdrop_pixels = 1 << 20;
};

struct AtlasBuildResult {
    bool ok = false;
    std::string error;  // names the file at fault
    int pages = 0;
    int packed = 0;
    int flat = 0;
};

AtlasBuildResult build_atlas(const AtlasBuildOptions& options);

}  // namespace app

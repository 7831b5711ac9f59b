#pragma once
// The sprite catalogue: what a sprite name stands for on the texture pages the art build made. Sprite
// renderers, interface images and raw images resolve their names here.
//
// The art build writes an index (JSON) beside its atlas pages:
//   {"pages": [{"file": "atlas_1.qoi", "size": [2048, 1024], "start": true}],
//    "sprites": {"UI/popup": {"page": 1, "rect": [x, y, w, h], "pivot": [0.5, 0.5],
//                             "pixels_per_unit": 100, "border": [left, bottom, right, top], "opaque": true},
//                "Patients/FoxBoy/mouth": {"page": 2, "rect": [x, y, w, h], "core": [x, y, w, h]},
//                "Patients/FoxBoy/body": {"size": [w, h], "pivot": [0.5, 0], "pixels_per_unit": 100}}}
// Page numbers count from 1 (page 0 is the built-in shapes page). A sprite without a page has no art
// yet: it is drawn flat, as a rounded shape of its size in a colour of its own derived from its name.
// "start" marks the pages that hold what the game's first frame draws; "opaque" the sprites whose every
// pixel is opaque, "core" (in the sprite's pixels, from its top-left) the largest rectangle with no
// transparent pixel of a large sprite that has some.
#include <array>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace engine {

struct SpriteFrame {
    int page = 0;
    Rect uv;                 // on the page, 0..1, y down
    Vec2 size;               // pixels
    Vec2 pivot{0.5f, 0.5f};  // fraction of the size from the bottom-left corner
    float pixels_per_unit = 100.0f;
    std::array<float, 4> border{};  // nine-slice borders in pixels: left, bottom, right, top
    bool flat = true;
    bool opaque = false;  // no pixel of its image is transparent
    // Of an image with transparent edges, the largest upright part with no transparent pixel, on the page
    // (0..1, y down); empty (width 0) when it has none worth drawing apart.
    Rect core;
    Color32 flat_color;  // the colour a flat sprite is drawn in (white for sprites with art)
    // The name it was resolved by, kept by the catalogue (empty for a frame made outside one).
    std::string_view name;

    // Size in world units.
    Vec2 world_size() const { return size / pixels_per_unit; }
    bool sliced() const { return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0; }
};

struct AtlasPage {
    std::filesystem::path file;
    int width = 0;
    int height = 0;
    bool start = false;  // holds sprites the game's first frame draws
};

class SpriteCatalogue {
public:
    // Reads an index file; false (with one log line naming the file) when it is missing or malformed,
    // leaving the catalogue empty, so every sprite is drawn flat.
    bool load(const std::filesystem::path& index_file);
    // The same from index text; page files are taken relative to `page_dir`.
    bool load_text(std::string_view json, const std::filesystem::path& page_dir, const std::string& source);

    bool contains(std::string_view name) const { return _frames.find(name) != _frames.end(); }
    // The frame for `name`. A flat sprite is logged once, the first time it is asked for; a name the
    // catalogue lacks is logged once and drawn as a flat 100 x 100 pixel shape.
    const SpriteFrame& resolve(std::string_view name);

    // Atlas pages by page number - 1.
    const std::vector<AtlasPage>& pages() const { return _pages; }
    // A page that could not be loaded: its sprites are drawn flat from now on (one log line names it).
    void set_page_missing(int page);

    size_t size() const { return _frames.size(); }

private:
    std::map<std::string, SpriteFrame, std::less<>> _frames;
    std::vector<AtlasPage> _pages;
    std::set<std::string, std::less<>> _reported;
    SpriteFrame _unknown;
};

// The colour a flat sprite of that name is drawn in: a light colour derived from the name's bytes.
Color32 flat_color_for(std::string_view name);

}  // namespace engine

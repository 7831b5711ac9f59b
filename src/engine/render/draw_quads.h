#pragma once
// The draw list builder's geometry: how each kind of drawn thing becomes quads (or a text run) in
// target pixels, and the culling of quads that fall outside the view.
#include <string>
#include <string_view>

#include "engine/math/matrix.h"
#include "engine/math/rect.h"
#include "engine/render/draw_list.h"

namespace engine {

class Camera;
class Image;
class LineRenderer;
class ParticleSystem;
class Text;
struct SpriteFrame;

// World (or canvas) points to target pixels from the top-left, and the visible part of the target.
class ScreenProjection {
public:
    ScreenProjection(const Camera& camera, int screen_height);
    // The canvases' space: engine screen pixels from the bottom-left.
    static ScreenProjection overlay(int width, int height);

    Vec2 operator()(Vec3 world) const;
    // What a quad must touch to be kept, in target pixels from the top-left.
    Rect clip() const { return _clip; }

private:
    ScreenProjection() = default;
    const Camera* _camera = nullptr;
    float _height = 0.0f;
    Rect _clip;
};

// Appends quads to a list, dropping those that lie wholly outside the clip rectangle. Each drawn thing
// starts with begin(): what it is, its sorting layer and its sprite's name go with each of its items, and
// the items after its first are marked as continuing it.
class QuadSink {
public:
    QuadSink(DrawList& list, Rect clip) : _list(list), _clip(clip) {}
    void begin(DrawItem::Source source, int layer_id = DrawItem::NO_LAYER, std::string_view sprite = {});
    // `opaque_pixels`: the part `uv` of the page has no transparent pixel (the quad is opaque when its
    // colour is too).
    // `core`: a part of the page (within `uv`) with no transparent pixel, empty where there is none.
    void quad(int page, const std::array<Vec2, 4>& corners, Rect uv, Color color, SortKey key,
              bool opaque_pixels = false, Rect core = {});
    void text(const std::array<Vec2, 4>& corners, TextRun run, Color color, SortKey key);
    // A shine over the quad a sprite has just been drawn with (see add_shine_quad).
    void shine(int page, const std::array<Vec2, 4>& corners, Rect uv, float location, SortKey key);

private:
    bool visible(const std::array<Vec2, 4>& corners) const;
    DrawItem& push(DrawItem::Kind kind, const std::array<Vec2, 4>& corners, Color color, SortKey key);
    DrawList& _list;
    Rect _clip;
    DrawItem::Source _source = DrawItem::Source::Fill;
    int _layer_id = DrawItem::NO_LAYER;
    std::string_view _sprite;
    bool _first = true;
};

void add_sprite_quad(QuadSink& sink, const ScreenProjection& to_screen, const Mat4& world, const SpriteFrame& frame,
                     Color tint, bool flip_x, bool flip_y, SortKey key);
// The shine of a sprite drawn by add_sprite_quad with the same arguments: the sprite's quad once more,
// for a backend to light a band across. The band's centre lies `location` - 0.25 of the way along the
// sprite's slanted width (from its top-left corner to its bottom-right), so it crosses the sprite while
// `location` falls from about 1.45 to 0.
void add_shine_quad(QuadSink& sink, const ScreenProjection& to_screen, const Mat4& world, const SpriteFrame& frame,
                    bool flip_x, bool flip_y, float location, SortKey key);
void add_line_quads(QuadSink& sink, const ScreenProjection& to_screen, const LineRenderer& line, const Mat4& world,
                    SortKey key);
// One quad per live particle, each its own drawn thing on sorting layer `layer_id`.
void add_particle_quads(QuadSink& sink, const ScreenProjection& to_screen, const ParticleSystem& particles,
                        int layer_id, SortKey key);

// Interface pieces: `world` maps the element's local space (canvas units) to engine screen pixels.
// An image without a sprite (`frame` null) is a plain rectangle in its colour.
void add_image_quads(QuadSink& sink, const ScreenProjection& to_screen, const Mat4& world, Rect local,
                     const Image& image, const SpriteFrame* frame, SortKey key);
void add_raw_image_quad(QuadSink& sink, const ScreenProjection& to_screen, const Mat4& world, Rect local,
                        const SpriteFrame& frame, Rect uv_rect, Color color, SortKey key);
void add_text_item(QuadSink& sink, const ScreenProjection& to_screen, const Mat4& world, Rect local, const Text& text,
                   SortKey key);

// `text` without rich-text tags ("<size=23>", "</b>", ...).
std::string strip_markup(const std::string& text);

}  // namespace engine

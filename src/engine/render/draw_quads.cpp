#include "engine/render/draw_quads.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/shapes_page.h"
#include "engine/render/sprite_catalogue.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

using Corners = std::array<Vec2, 4>;

// The corners of an upright local rectangle, mapped: bottom-left, top-left, top-right, bottom-right.
template <class Map>
Corners rect_corners(float x0, float y0, float x1, float y1, Map&& map) {
    return {map(Vec3{x0, y0, 0.0f}), map(Vec3{x0, y1, 0.0f}), map(Vec3{x1, y1, 0.0f}), map(Vec3{x1, y0, 0.0f})};
}

// A canvas element's local point to target pixels.
struct OverlayMap {
    const Mat4& world;
    const ScreenProjection& to_screen;
    Vec2 operator()(Vec3 local) const { return to_screen(world.multiply_point(local)); }
};

Color frame_color(const SpriteFrame& frame, Color tint) {
    return frame.flat ? frame.flat_color.to_color() * tint : tint;
}

TextRun::Align horizontal_of(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft:
            return TextRun::Align::Start;
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return TextRun::Align::Center;
        default:
            return TextRun::Align::End;
    }
}

TextRun::Align vertical_of(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight:
            return TextRun::Align::Start;
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight:
            return TextRun::Align::Center;
        default:
            return TextRun::Align::End;
    }
}

// Nine patches of a local rectangle, cut `left`, `bottom`, `right`, `top` in from its edges, each with
// its part of `uv` cut at the given fractions of the image.
template <class Map>
void nine_patches(QuadSink& sink, Map&& map, int page, Rect r, const float cut[4], Rect uv, const float uv_cut[4],
                  Color color, SortKey key, bool opaque_pixels = false) {
    const float xs[4] = {r.x, r.x + cut[0], r.x + r.width - cut[2], r.x + r.width};
    const float ys[4] = {r.y, r.y + cut[1], r.y + r.height - cut[3], r.y + r.height};
    const float us[4] = {uv.x, uv.x + uv_cut[0] * uv.width, uv.x + uv.width - uv_cut[2] * uv.width, uv.x + uv.width};
    // Page coordinates run down, so the image's bottom edge is the largest v.
    const float vs[4] = {uv.y + uv.height, uv.y + uv.height - uv_cut[1] * uv.height, uv.y + uv_cut[3] * uv.height,
                         uv.y};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) continue;
            const Rect patch{us[column], vs[row + 1], us[column + 1] - us[column], vs[row] - vs[row + 1]};
            sink.quad(page, rect_corners(xs[column], ys[row], xs[column + 1], ys[row + 1], map), patch, color, key,
                      opaque_pixels);
        }
}

// A flat shape: the rounded rectangle sliced so its corners keep their round, at most `max_corner`
// local units (and a quarter of the shorter side) across.
template <class Map>
void rounded_shape(QuadSink& sink, Map&& map, Rect r, float max_corner, Color color, SortKey key) {
    const float corner = std::min(max_corner, 0.25f * std::min(r.width, r.height));
    const float cut[4] = {corner, corner, corner, corner};
    // The rounded cell's corner arcs lie within 20 of its 64 pixels.
    constexpr float EDGE = 20.0f / 64.0f;
    const float uv_cut[4] = {EDGE, EDGE, EDGE, EDGE};
    nine_patches(sink, map, SHAPES_PAGE, r, cut, rounded_shape_uv(), uv_cut, color, key);
}

// Largest corner of a flat world sprite (world units) and of a flat interface image (canvas units).
constexpr float WORLD_CORNER = 0.35f;
constexpr float INTERFACE_CORNER = 20.0f;

}  // namespace

ScreenProjection::ScreenProjection(const Camera& camera, int screen_height)
    : _camera(&camera), _height(static_cast<float>(screen_height)) {
    const Rect r = camera.pixel_rect();
    _clip = {r.x, _height - (r.y + r.height), r.width, r.height};
}

ScreenProjection ScreenProjection::overlay(int width, int height) {
    ScreenProjection p;
    p._height = static_cast<float>(height);
    p._clip = {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
    return p;
}

Vec2 ScreenProjection::operator()(Vec3 world) const {
    const Vec3 s = _camera ? _camera->world_to_screen_point(world) : world;
    return {s.x, _height - s.y};
}

bool QuadSink::visible(const Corners& c) const {
    float min_x = c[0].x, max_x = c[0].x, min_y = c[0].y, max_y = c[0].y;
    for (const Vec2& p : c) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
        min_x = std::min(min_x, p.x);
        max_x = std::max(max_x, p.x);
        min_y = std::min(min_y, p.y);
        max_y = std::max(max_y, p.y);
    }
    return max_x >= _clip.x && min_x <= _clip.x + _clip.width && max_y >= _clip.y && min_y <= _clip.y + _clip.height;
}

namespace {

// An upright rectangle (the usual quad: no camera or element rotation) that reaches past the clip
// rectangle is cut to it, its page coordinates with it: far less to fill, and no huge triangles for a
// renderer to get wrong.
bool clip_upright(Corners& c, Rect& uv, Rect clip) {
    const bool upright = c[0].x == c[1].x && c[2].x == c[3].x && c[1].y == c[2].y && c[0].y == c[3].y;
    if (!upright || c[0].x == c[3].x || c[0].y == c[1].y) return false;
    const float left = c[0].x, right = c[3].x, bottom = c[0].y, top = c[1].y;  // bottom is the image's bottom edge
    const auto cut = [](float a, float b, float lo, float hi, float& ta, float& tb) {
        // The part of [a, b] (either order) inside [lo, hi], as fractions from a.
        const float min = std::min(a, b), max = std::max(a, b);
        const float from = std::max(min, lo), to = std::min(max, hi);
        ta = (((a < b) ? from : to) - a) / (b - a);
        tb = (((a < b) ? to : from) - a) / (b - a);
    };
    float x0 = 0, x1 = 1, y0 = 0, y1 = 1;
    cut(left, right, clip.x, clip.x + clip.width, x0, x1);
    cut(bottom, top, clip.y, clip.y + clip.height, y0, y1);
    if (x0 == 0.0f && x1 == 1.0f && y0 == 0.0f && y1 == 1.0f) return true;
    const float l = left + (right - left) * x0, r = left + (right - left) * x1;
    const float b = bottom + (top - bottom) * y0, t = bottom + (top - bottom) * y1;
    c = {Vec2{l, b}, Vec2{l, t}, Vec2{r, t}, Vec2{r, b}};
    // Page v runs from the image's top (uv.y) to its bottom (uv.y + height).
    uv = {uv.x + uv.width * x0, uv.y + uv.height * (1.0f - y1), uv.width * (x1 - x0), uv.height * (y1 - y0)};
    return true;
}

// The whole target pixels an upright quad showing `uv` of its page covers with `core` of it: those wholly
// inside the core's place on the target (the catalogue keeps a texel of the opaque part around the core,
// so the rounding of page coordinates between vertices never picks a texel outside that). Empty when
// there are none.
Rect core_pixels(const Corners& c, Rect uv, Rect core) {
    // Page coordinates run with the target's x from the left corners to the right ones, and from the
    // image's top (uv.y, the top corners) down; a mirrored quad has a negative width or height.
    const auto pixels = [&](float from, float to, float u0, float du, float c0, float dc, float& first, float& end) {
        const float a = from + (c0 - u0) / du * (to - from), b = from + (c0 + dc - u0) / du * (to - from);
        first = std::ceil(std::min(a, b));
        end = std::floor(std::max(a, b));
    };
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    pixels(c[0].x, c[3].x, uv.x, uv.width, core.x, core.width, x0, x1);
    pixels(c[1].y, c[0].y, uv.y, uv.height, core.y, core.height, y0, y1);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void QuadSink::begin(DrawItem::Source source, int layer_id, std::string_view sprite) {
    _source = source;
    _layer_id = layer_id;
    _sprite = sprite;
    _first = true;
}

DrawItem& QuadSink::push(DrawItem::Kind kind, const Corners& corners, Color color, SortKey key) {
    DrawItem& item = _list.items.emplace_back();
    item.kind = kind;
    item.source = _source;
    item.continues = !_first;
    item.corners = corners;
    item.color = Color32::from(color);
    item.key = key;
    item.layer_id = _layer_id;
    item.sprite = _sprite;
    _first = false;
    return item;
}

void QuadSink::quad(int page, const Corners& corners, Rect uv, Color color, SortKey key, bool opaque_pixels,
                    Rect core) {
    if (color.a <= 0.0f || !visible(corners)) return;
    DrawItem& item = push(DrawItem::Kind::Quad, corners, color, key);
    item.page = page;
    item.uv = uv;
    const bool upright = clip_upright(item.corners, item.uv, _clip);
    item.opaque = opaque_pixels && item.color.a == 255;
    if (!item.opaque && upright && core.width > 0.0f && item.color.a == 255)
        item.core = core_pixels(item.corners, item.uv, core);
}

void QuadSink::text(const Corners& corners, TextRun run, Color color, SortKey key) {
    if (color.a <= 0.0f || run.text.empty() || !visible(corners)) return;
    DrawItem& item = push(DrawItem::Kind::Text, corners, color, key);
    item.text = static_cast<int>(_list.texts.size());
    _list.texts.push_back(std::move(run));
}

void QuadSink::shine(int page, const Corners& corners, Rect uv, float location, SortKey key) {
    if (!visible(corners)) return;
    DrawItem& item = push(DrawItem::Kind::Shine, corners, Color::white(), key);
    item.page = page;
    item.uv = uv;
    item.shine = location;
    clip_upright(item.corners, item.uv, _clip);
}

void add_sprite_quad(QuadSink& sink, const ScreenProjection& to_screen, const Mat4& world, const SpriteFrame& frame,
                     Color tint, bool flip_x, bool flip_y, SortKey key) {
    const Vec2 size = frame.world_size();
    const float x0 = -frame.pivot.x * size.x, y0 = -frame.pivot.y * size.y;
    const auto map = [&](Vec3 p) { return to_screen(world.multiply_point(p)); };
    if (frame.flat) {
        rounded_shape(sink, map, {x0, y0, size.x, size.y}, WORLD_CORNER, frame_color(frame, tint), key);
        return;
    }
    const Corners corners = rect_corners(x0, y0, x0 + size.x, y0 + size.y, map);
    Rect uv = frame.uv;
    if (flip_x) uv = {uv.x + uv.width, uv.y, -uv.width, uv.height};
    if (flip_y) uv = {uv.x, uv.y + uv.height, uv.width, -uv.height};
    sink.quad(frame.page, corners, uv, frame_color(frame, tint), key, frame.opaque, frame.core);
}

void add_shine_quad(QuadSink& sink, const ScreenProjection& to_screen, const Mat4& world, const SpriteFrame& frame,
                    bool flip_x, bool flip_y, float location, SortKey key) {
    const Vec2 size = frame.world_size();
    const float x0 = -frame.pivot.x * size.x, y0 = -frame.pivot.y * size.y;
    const auto map = [&](Vec3 p) { return to_screen(world.multiply_point(p)); };
    const Corners corners = rect_corners(x0, y0, x0 + size.x, y0 + size.y, map);
    // A flat sprite lights its rounded shape; one with art, its own pixels.
    Rect uv = frame.flat ? rounded_shape_uv() : frame.uv;
    const int page = frame.flat ? SHAPES_PAGE : frame.page;
    if (flip_x) uv = {uv.x + uv.width, uv.y, -uv.width, uv.height};
    if (flip_y) uv = {uv.x, uv.y + uv.height, uv.width, -uv.height};
    sink.shine(page, corners, uv, location, key);
}

void add_line_quads(QuadSink& sink, const ScreenProjection& to_screen, const LineRenderer& line, const Mat4& world,
                    SortKey key) {
    const std::vector<Vec3>& points = line.positions();
    if (points.size() < 2) return;
    const float last = static_cast<float>(points.size() - 1);
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec3 a = line.use_world_space() ? points[i] : world.multiply_point(points[i]);
        const Vec3 b = line.use_world_space() ? points[i + 1] : world.multiply_point(points[i + 1]);
        const float ta = static_cast<float>(i) / last, tb = static_cast<float>(i + 1) / last;
        const float wa = line.start_width() + (line.end_width() - line.start_width()) * ta;
        const float wb = line.start_width() + (line.end_width() - line.start_width()) * tb;
        const Vec2 along = (b - a).xy().normalized();
        const Vec3 normal{-along.y, along.x, 0.0f};
        const Corners corners{to_screen(a - normal * (wa * 0.5f)), to_screen(a + normal * (wa * 0.5f)),
                              to_screen(b + normal * (wb * 0.5f)), to_screen(b - normal * (wb * 0.5f))};
        const Color color = Color::lerp_unclamped(line.start_color(), line.end_color(), (ta + tb) * 0.5f);
        sink.quad(SHAPES_PAGE, corners, solid_shape_uv(), color, key, true);
    }
}

void add_particle_quads(QuadSink& sink, const ScreenProjection& to_screen, const ParticleSystem& particles,
                        int layer_id, SortKey key) {
    particles.for_each_particle([&](Vec3 p, float size, Color color) {
        sink.begin(DrawItem::Source::Particle, layer_id);
        const float h = size * 0.5f;
        const Corners corners = rect_corners(p.x - h, p.y - h, p.x + h, p.y + h, [&](Vec3 q) {
            return to_screen({q.x, q.y, p.z});
        });
        sink.quad(SHAPES_PAGE, corners, rounded_shape_uv(), color, key);
    });
}

void add_image_quads(QuadSink& sink, const ScreenProjection& to_screen, const Mat4& world, Rect local,
                     const Image& image, const SpriteFrame* frame, SortKey key) {
    const OverlayMap map{world, to_screen};
    if (!frame) {
        sink.quad(SHAPES_PAGE, rect_corners(local.x, local.y, local.x + local.width, local.y + local.height, map),
                  solid_shape_uv(), image.color(), key, true);
        return;
    }
    const Color color = frame_color(*frame, image.color());
    if (frame->flat) {
        rounded_shape(sink, map, local, INTERFACE_CORNER, color, key);
        return;
    }
    if (image.type() == Image::Type::Sliced && frame->sliced()) {
        // Borders are sprite pixels, one canvas unit each at 100 pixels per unit; both shrink together
        // when the rectangle is narrower (or lower) than the two borders.
        const float k = 100.0f / frame->pixels_per_unit;
        float cut[4];
        for (size_t i = 0; i < 4; ++i) cut[i] = frame->border[i] * k;
        const float fit_x = cut[0] + cut[2] > local.width ? local.width / (cut[0] + cut[2]) : 1.0f;
        const float fit_y = cut[1] + cut[3] > local.height ? local.height / (cut[1] + cut[3]) : 1.0f;
        cut[0] *= fit_x, cut[2] *= fit_x, cut[1] *= fit_y, cut[3] *= fit_y;
        const float uv_cut[4] = {frame->border[0] / frame->size.x, frame->border[1] / frame->size.y,
                                 frame->border[2] / frame->size.x, frame->border[3] / frame->size.y};
        nine_patches(sink, map, frame->page, local, cut, frame->uv, uv_cut, color, key, frame->opaque);
        return;
    }
    Rect r = local;
    if (image.preserve_aspect() && frame->size.y > 0.0f && r.height > 0.0f) {
        const float aspect = frame->size.x / frame->size.y;
        if (r.width / r.height > aspect) {
            const float w = r.height * aspect;
            r = {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
        } else {
            const float h = r.width / aspect;
            r = {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
        }
    }
    Rect uv = frame->uv;
    if (image.type() == Image::Type::Filled) {
        const float fill = image.fill_amount();
        if (fill <= 0.0f) return;
        if (image.fill_method() == Image::FillMethod::Horizontal) {
            r.width *= fill;
            uv.width *= fill;
        } else {
            // Vertical, and the radial methods drawn as a fill from the bottom up.
            r.height *= fill;
            uv = {uv.x, uv.y + uv.height * (1.0f - fill), uv.width, uv.height * fill};
        }
    }
    sink.quad(frame->page, rect_corners(r.x, r.y, r.x + r.width, r.y + r.height, map), uv, color, key, frame->opaque);
}

void add_raw_image_quad(QuadSink& sink, const ScreenProjection& to_screen, const Mat4& world, Rect local,
                        const SpriteFrame& frame, Rect uv_rect, Color color, SortKey key) {
    const OverlayMap map{world, to_screen};
    // uv_rect counts from the texture's bottom-left; the page's coordinates run down from its top.
    const Rect f = frame.uv;
    const Rect uv{f.x + uv_rect.x * f.width, f.y + (1.0f - uv_rect.y - uv_rect.height) * f.height,
                  uv_rect.width * f.width, uv_rect.height * f.height};
    // Only a part of the image is opaque for sure: a rectangle past it samples the page around it.
    const bool within = uv_rect.x >= 0.0f && uv_rect.y >= 0.0f && uv_rect.x + uv_rect.width <= 1.0f &&
                        uv_rect.y + uv_rect.height <= 1.0f;
    sink.quad(frame.page, rect_corners(local.x, local.y, local.x + local.width, local.y + local.height, map), uv,
              frame_color(frame, color), key, frame.opaque && within);
}

void add_text_item(QuadSink& sink, const ScreenProjection& to_screen, const Mat4& world, Rect local, const Text& text,
                   SortKey key) {
    const OverlayMap map{world, to_screen};
    // Canvas units to pixels: the length of the element's x axis in screen space.
    const float scale = world.multiply_vector({1.0f, 0.0f, 0.0f}).length();
    TextRun run;
    run.text = text.rich_text() ? strip_markup(text.text()) : text.text();
    run.font = text.font();
    run.pixel_size = std::max(1, static_cast<int>(std::lround(static_cast<float>(text.font_size()) * scale)));
    const int floor = text.min_font_size() > 0 ? std::min(text.min_font_size(), text.font_size()) : text.font_size();
    run.min_pixel_size =
        std::clamp(static_cast<int>(std::lround(static_cast<float>(floor) * scale)), 1, run.pixel_size);
    run.wrap = text.wrap();
    run.horizontal = horizontal_of(text.alignment());
    run.vertical = vertical_of(text.alignment());
    sink.text(rect_corners(local.x, local.y, local.x + local.width, local.y + local.height, map), std::move(run),
              text.color(), key);
}

std::string strip_markup(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A tag is "<" then a letter or "/", up to the next ">"; any other "<" is text.
        const size_t close = text[i] == '<' ? text.find('>', i) : std::string::npos;
        const bool tag = close != std::string::npos && i + 1 < close &&
                         (std::isalpha(static_cast<unsigned char>(text[i + 1])) || text[i + 1] == '/');
        if (tag) {
            i = close;
            continue;
        }
        out.push_back(text[i]);
    }
    return out;
}

}  // namespace engine

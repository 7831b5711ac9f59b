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

Color frame_color(const SpriteFrame& frame, Color tint) { return frame.flat ? frame.flat_color.to_color() * tint : tint; }

TextRun::Align horizontal_of(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft: return TextRun::Align::Start;
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter: return TextRun::Align::Center;
        default: return TextRun::Align::End;
    }
}

TextRun::Align vertical_of(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight: return TextRun::Align::Start;
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight: return TextRun::Align::Center;
        default: return TextRun::Align::End;
    }
}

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

void QuadSink::quad(int page, const Corners& corners, Rect uv, Color color, SortKey key) {
    if (color.a <= 0.0f || !visible(corners)) return;
    DrawItem item;
    item.page = page;
    item.corners = corners;
    item.uv = uv;
    item.color = Color32::from(color);
    item.key = key;
    _list.items.push_back(item);
}

void QuadSink::text(const Corners& corners, TextRun run, Color color, SortKey key) {
    if (color.a <= 0.0f || run.text.empty() || !visible(corners)) return;
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.corners = corners;
    item.color = Color32::from(color);
    item.key = key;
    item.text = static_cast<int>(_list.texts.size());
    _list.texts.push_back(std::move(run));
    _list.items.push_back(item);
}

void add_sprite_quad(QuadSink& sink, const ScreenProjection& to_screen, const Mat4& world, const SpriteFrame& frame,
                     Color tint, bool flip_x, bool flip_y, SortKey key) {
    const Vec2 size = frame.world_size();
    const float x0 = -frame.pivot.x * size.x, y0 = -frame.pivot.y * size.y;
    const Corners corners =
        rect_corners(x0, y0, x0 + size.x, y0 + size.y, [&](Vec3 p) { return to_screen(world.multiply_point(p)); });
    Rect uv = frame.uv;
    if (flip_x) uv = {uv.x + uv.width, uv.y, -uv.width, uv.height};
    if (flip_y) uv = {uv.x, uv.y + uv.height, uv.width, -uv.height};
    sink.quad(frame.page, corners, uv, frame_color(frame, tint), key);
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
        sink.quad(SHAPES_PAGE, corners, solid_shape_uv(), color, key);
    }
}

void add_particle_quads(QuadSink& sink, const ScreenProjection& to_screen, const ParticleSystem& particles,
                        SortKey key) {
    particles.for_each_particle([&](Vec3 p, float size, Color color) {
        const float h = size * 0.5f;
        const Corners corners = rect_corners(p.x - h, p.y - h, p.x + h, p.y + h,
                                             [&](Vec3 q) { return to_screen({q.x, q.y, p.z}); });
        sink.quad(SHAPES_PAGE, corners, rounded_shape_uv(), color, key);
    });
}

void add_image_quads(QuadSink& sink, const ScreenProjection& to_screen, const Mat4& world, Rect local,
                     const Image& image, const SpriteFrame* frame, SortKey key) {
    const OverlayMap map{world, to_screen};
    if (!frame) {
        sink.quad(SHAPES_PAGE, rect_corners(local.x, local.y, local.x + local.width, local.y + local.height, map),
                  solid_shape_uv(), image.color(), key);
        return;
    }
    const Color color = frame_color(*frame, image.color());
    if (image.type() == Image::Type::Sliced && frame->sliced()) {
        // Borders are sprite pixels, one canvas unit each at 100 pixels per unit; both shrink together
        // when the rectangle is narrower (or lower) than the two borders.
        const float k = 100.0f / frame->pixels_per_unit;
        float left = frame->border[0] * k, bottom = frame->border[1] * k;
        float right = frame->border[2] * k, top = frame->border[3] * k;
        const float fit_x = left + right > local.width ? local.width / (left + right) : 1.0f;
        const float fit_y = bottom + top > local.height ? local.height / (bottom + top) : 1.0f;
        left *= fit_x, right *= fit_x, bottom *= fit_y, top *= fit_y;
        const Rect uv = frame->uv;
        const float xs[4] = {local.x, local.x + left, local.x + local.width - right, local.x + local.width};
        const float ys[4] = {local.y, local.y + bottom, local.y + local.height - top, local.y + local.height};
        const float us[4] = {uv.x, uv.x + frame->border[0] / frame->size.x * uv.width,
                             uv.x + uv.width - frame->border[2] / frame->size.x * uv.width, uv.x + uv.width};
        // Page coordinates run down, so the image's bottom edge is the largest v.
        const float vs[4] = {uv.y + uv.height, uv.y + uv.height - frame->border[1] / frame->size.y * uv.height,
                             uv.y + frame->border[3] / frame->size.y * uv.height, uv.y};
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column) {
                if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) continue;
                const Rect patch{us[column], vs[row + 1], us[column + 1] - us[column], vs[row] - vs[row + 1]};
                sink.quad(frame->page, rect_corners(xs[column], ys[row], xs[column + 1], ys[row + 1], map), patch,
                          color, key);
            }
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
    sink.quad(frame->page, rect_corners(r.x, r.y, r.x + r.width, r.y + r.height, map), uv, color, key);
}

void add_raw_image_quad(QuadSink& sink, const ScreenProjection& to_screen, const Mat4& world, Rect local,
                        const SpriteFrame& frame, Rect uv_rect, Color color, SortKey key) {
    const OverlayMap map{world, to_screen};
    // uv_rect counts from the texture's bottom-left; the page's coordinates run down from its top.
    const Rect f = frame.uv;
    const Rect uv{f.x + uv_rect.x * f.width, f.y + (1.0f - uv_rect.y - uv_rect.height) * f.height,
                  uv_rect.width * f.width, uv_rect.height * f.height};
    sink.quad(frame.page, rect_corners(local.x, local.y, local.x + local.width, local.y + local.height, map), uv,
              frame_color(frame, color), key);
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

#include "engine/ui/screen_area.h"

#include "engine/math/rect.h"
#include "engine/platform/screen.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

Rect screen_part(ScreenArea::Area area) {
    const Screen& s = screen();
    return area == ScreenArea::Area::Safe ? s.safe_rect() : Rect{0.0f, 0.0f, s.size().x, s.size().y};
}

Vec2 fraction_of(Vec2 point, const Rect& of) { return {(point.x - of.x) / of.width, (point.y - of.y) / of.height}; }

}  // namespace

void ScreenArea::set_area(Area area) {
    _area = area;
    refresh();
}

void ScreenArea::refresh() {
    auto* rt = game_object().get_component<RectTransform>();
    if (!rt) rt = game_object().add_component<RectTransform>();
    const GameObject* parent = game_object().parent();
    const ScreenArea* parent_area = parent ? parent->get_component<ScreenArea>() : nullptr;
    const Rect outer = screen_part(parent_area ? parent_area->area() : Area::Whole);
    const Rect inner = screen_part(_area);
    const Vec2 lo = fraction_of(inner.min(), outer);
    const Vec2 hi = fraction_of(inner.max(), outer);
    // Only write what changed: each layout write walks the rectangles below.
    if (rt->anchor_min() != lo) rt->set_anchor_min(lo);
    if (rt->anchor_max() != hi) rt->set_anchor_max(hi);
    if (rt->size_delta() != Vec2{}) rt->set_size_delta({});
    if (rt->anchored_position() != Vec2{}) rt->set_anchored_position({});
}

void ScreenArea::on_enable() {
    refresh();
    if (Canvas* canvas = game_object().get_component_in_parent<Canvas>()) {
        canvas->area_enabled(*this);
        _canvas = canvas;
    }
}

void ScreenArea::on_disable() {
    if (Canvas* canvas = _canvas.get()) canvas->area_disabled(*this);
    _canvas.reset();
}

}  // namespace engine

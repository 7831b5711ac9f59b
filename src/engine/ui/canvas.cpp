#include "engine/ui/canvas.h"

#include <algorithm>
#include <cassert>

#include "engine/platform/screen.h"
#include "engine/scene/game_object.h"
#include "engine/ui/interface_input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_area.h"

namespace engine {

void Canvas::set_reference_resolution(Vec2 resolution) {
    assert(resolution.x > 0.0f && resolution.y > 0.0f && "a canvas reference resolution must be positive");
    _reference = resolution;
}

float Canvas::scale_factor() const {
    const Vec2 s = screen().safe_rect().size();
    switch (_match) {
        case Match::Width:
            return s.x / _reference.x;
        case Match::Height:
            return s.y / _reference.y;
        case Match::Expand:
            break;
    }
    return std::min(s.x / _reference.x, s.y / _reference.y);
}

Vec2 Canvas::size() const { return screen().size() / scale_factor(); }

RectTransform& Canvas::rect_transform() {
    auto* rt = game_object().get_component<RectTransform>();
    return rt ? *rt : *game_object().add_component<RectTransform>();
}

void Canvas::refresh() {
    RectTransform& rt = rect_transform();
    Transform& t = transform();
    const Vec2 s = screen().size();
    const float k = scale_factor();
    // Only write what changed: every transform write makes the 2D colliders sync again.
    const Vec3 position{s.x * 0.5f, s.y * 0.5f, 0.0f};
    if (t.local_position() != position) t.set_local_position(position);
    if (t.local_scale() != Vec3{k, k, 1.0f}) t.set_local_scale({k, k, 1.0f});
    if (t.local_rotation() != Quat::identity()) t.set_local_rotation(Quat::identity());
    const Vec2 centre{0.5f, 0.5f};
    if (rt.anchor_min() != centre) rt.set_anchor_min(centre);
    if (rt.anchor_max() != centre) rt.set_anchor_max(centre);
    if (rt.pivot() != centre) rt.set_pivot(centre);
    if (rt.size_delta() != s / k) rt.set_size_delta(s / k);
    std::erase_if(_areas, [](const Ref<ScreenArea>& a) { return !a; });
    for (const Ref<ScreenArea>& area : _areas) area->refresh();
}

void Canvas::area_enabled(ScreenArea& area) {
    std::erase_if(_areas, [&](const Ref<ScreenArea>& a) { return !a || a.get() == &area; });
    _areas.emplace_back(&area);
}

void Canvas::area_disabled(ScreenArea& area) {
    std::erase_if(_areas, [&](const Ref<ScreenArea>& a) { return !a || a.get() == &area; });
}

void Canvas::on_enable() {
    refresh();
    interface_input().canvas_enabled(*this);
}

void Canvas::on_disable() { interface_input().canvas_disabled(*this); }

}  // namespace engine

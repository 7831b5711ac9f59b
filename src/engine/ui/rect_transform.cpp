#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/scene/game_object.h"

namespace engine {
namespace {

Vec2 lerp_each(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
Vec2 scale_each(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

// This rectangle and every rectangle below it reached through rectangles, with their anchored positions.
void collect_layout(RectTransform& rt, std::vector<std::pair<RectTransform*, Vec2>>& out) {
    out.emplace_back(&rt, rt.anchored_position());
    const Transform& t = rt.transform();
    for (int i = 0; i < t.child_count(); ++i)
        if (auto* child = t.child(i)->game_object().get_component<RectTransform>()) collect_layout(*child, out);
}

}  // namespace

template <class Change>
void RectTransform::keep_anchored_positions(Change&& change) {
    std::vector<std::pair<RectTransform*, Vec2>> kept;
    collect_layout(*this, kept);
    change();
    for (auto& [rt, position] : kept) rt->set_anchored_position(position);
}

void RectTransform::set_anchor_min(Vec2 anchor) {
    keep_anchored_positions([&] { _anchor_min = anchor; });
}

void RectTransform::set_anchor_max(Vec2 anchor) {
    keep_anchored_positions([&] { _anchor_max = anchor; });
}

void RectTransform::set_pivot(Vec2 pivot) {
    keep_anchored_positions([&] { _pivot = pivot; });
}

void RectTransform::set_size_delta(Vec2 size_delta) {
    keep_anchored_positions([&] { _size_delta = size_delta; });
}

RectTransform* RectTransform::parent_rect() const {
    Transform* parent = transform().parent();
    return parent ? parent->game_object().get_component<RectTransform>() : nullptr;
}

Rect RectTransform::parent_local_rect() const {
    const RectTransform* parent = parent_rect();
    return parent ? parent->rect() : Rect{};
}

Vec2 RectTransform::anchor_reference() const {
    const Rect p = parent_local_rect();
    const Vec2 lo = p.min() + scale_each(p.size(), _anchor_min);
    const Vec2 hi = p.min() + scale_each(p.size(), _anchor_max);
    return lerp_each(lo, hi, _pivot);
}

Vec2 RectTransform::anchored_position() const { return transform().local_position().xy() - anchor_reference(); }

void RectTransform::set_anchored_position(Vec2 position) {
    Transform& t = transform();
    const Vec2 local = position + anchor_reference();
    t.set_local_position({local.x, local.y, t.local_position().z});
}

Rect RectTransform::rect() const {
    const Vec2 size = scale_each(parent_local_rect().size(), _anchor_max - _anchor_min) + _size_delta;
    const Vec2 lo = -scale_each(size, _pivot);
    return {lo.x, lo.y, size.x, size.y};
}

Rect RectTransform::rect_in_parent() const {
    const Rect r = rect();
    const Transform& t = transform();
    const Vec2 scale = t.local_scale().xy();
    const Vec2 origin = t.local_position().xy();
    const Vec2 a = origin + scale_each(r.min(), scale);
    const Vec2 b = origin + scale_each(r.max(), scale);
    return Rect::from_min_max({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)});
}

std::array<Vec3, 4> RectTransform::world_corners() const {
    const Rect r = rect();
    const Transform& t = transform();
    return {t.transform_point({r.x, r.y, 0.0f}), t.transform_point({r.x, r.y + r.height, 0.0f}),
            t.transform_point({r.x + r.width, r.y + r.height, 0.0f}), t.transform_point({r.x + r.width, r.y, 0.0f})};
}

}  // namespace engine

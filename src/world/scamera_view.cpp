#include "world/scamera_view.h"

#include <cmath>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"

namespace Vesper::World {

float SCameraView::Height() const {
    const auto& h = view_data.handles;
    return h.size() < 4 ? 0.0f : std::fabs(h[0].y - h[1].y);
}

float SCameraView::Width() const {
    const auto& h = view_data.handles;
    return h.size() < 4 ? 0.0f : std::fabs(h[2].x - h[3].x);
}

engine::Vec2 SCameraView::Center() const {
    const auto& h = view_data.handles;
    if (h.size() < 4) return {};
    return {h[2].x + (h[3].x - h[2].x) * 0.5f, h[1].y + (h[0].y - h[1].y) * 0.5f};
}

void SCameraView::set_data(const ::Vesper::SCameraViewData& data) {
    if (data.handles.empty()) return;
    transform().set_position(data.position);
    transform().set_rotation(data.rotation);
    view_data.handles = data.handles;
}

bool SCameraView::update_positions() {
    bool changed = false;
    if (view_data.handles.size() != handles.size()) view_data.handles.assign(handles.size(), engine::Vec3{});
    view_data.rotation = transform().rotation();
    view_data.position = transform().position();
    for (std::size_t i = 0; i < handles.size(); ++i) {
        engine::Transform* node = handles[i].get();
        if (!node) continue;
        engine::Vec3 p = node->local_position();
        if (std::fabs(p.z) > 0.01f) {
            p.z = 0.0f;
            node->set_local_position(p);
            changed = true;
        }
        const engine::Vec3 before = view_data.handles[i];
        if (std::fabs(before.x - p.x) > 0.01f || std::fabs(before.y - p.y) > 0.01f ||
            std::fabs(before.z - p.z) > 0.01f)
            changed = true;
        view_data.handles[i] = p;
    }
    return changed;
}

void SCameraView::start() {
    for (const auto& handle : handles)
        if (engine::Transform* node = handle.get())
            if (auto* renderer = node->game_object().get_component<engine::MeshRenderer>()) renderer->set_enabled(false);
}

}  // namespace Vesper::World

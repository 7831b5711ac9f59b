#include "presentation/tween/stween_alpha.h"

#include "engine/tween/tween_system.h"

engine::TweenHandle STweenAlpha::create_tween() {
    if (!_mesh_renderer && target) _mesh_renderer = target->get_component<engine::MeshRenderer>();
    return engine::tweens()
        .value(target, start_alpha, end_alpha, tween_time)
        .set_on_update(apply_with(&STweenAlpha::apply));
}

void STweenAlpha::apply(float alpha) {
    engine::MeshRenderer* renderer = _mesh_renderer.get();
    if (!renderer) return;
    for (const auto& material : renderer->materials()) material->set_color(material->color().with_alpha(alpha));
}

void STweenAlpha::remap(const engine::CloneMap& map) {
    STween::remap(map);
    map.remap(_mesh_renderer);
}

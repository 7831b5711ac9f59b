#include "dental/gum_surgery.h"

#include "engine/scene/clone_map.h"
#include "presentation/tween/stween.h"

namespace {

void show_object(engine::GameObject* object, bool f) {
    if (object) object->set_active(f);
}

void show_object(engine::Transform* transform, bool f) {
    if (transform) transform->game_object().set_active(f);
}

engine::Transform* transform_of(engine::GameObject* object) { return object ? &object->transform() : nullptr; }

}  // namespace

GumSurgeryVariant GumSurgery::chosen() const {
    if (_elephant)
        return {abscess_elephant.get(),       cut_pivot_elephant.get(),       pus_pivot_elephant.get(),
                scalpel_gizmo_elephant.get(), target_collider_elephant.get(), screen_elephant.get(),
                syringe_spot_elephant.get()};
    return {abscess.get(),         cut_pivot.get(), pus_pivot.get(),   scalpel_gizmo.get(),
            target_collider.get(), screen.get(),    syringe_spot.get()};
}

void GumSurgery::show(bool elephant) {
    show_object(screen.get(), false);
    show_object(screen_elephant.get(), false);
    _elephant = elephant;
    const GumSurgeryVariant variant = chosen();
    show_object(variant.syringe_spot, true);
    show_object(variant.screen, true);
    if (variant.abscess) variant.abscess->game_object().set_active(true);
    show_object(variant.cut_pivot, true);
    show_object(variant.target_collider, true);
    _abscess_sprite_renderer = variant.abscess;
    game_object().set_active(true);
}

void GumSurgery::show_scalpel_gizmo() { show_object(chosen().scalpel_gizmo, true); }

void GumSurgery::show_pus() {
    const GumSurgeryVariant variant = chosen();
    show_object(variant.pus_pivot, true);
    if (variant.abscess)
        if (auto* tween = variant.abscess->game_object().get_component<STween>()) tween->start_tween();
}

void GumSurgery::hide() { game_object().set_active(false); }

engine::Transform* GumSurgery::syringe_point() const { return transform_of(chosen().syringe_spot); }

engine::Transform* GumSurgery::scalpel_point() const { return transform_of(chosen().scalpel_gizmo); }

engine::Transform* GumSurgery::cottonwool_point() const { return chosen().pus_pivot; }

void GumSurgery::remap(const engine::CloneMap& map) {
    Component::remap(map);
    map.remap(abscess);
    map.remap(abscess_elephant);
    map.remap(cut_pivot);
    map.remap(cut_pivot_elephant);
    map.remap(pus_pivot);
    map.remap(pus_pivot_elephant);
    map.remap(scalpel_gizmo);
    map.remap(scalpel_gizmo_elephant);
    map.remap(target_collider);
    map.remap(target_collider_elephant);
    map.remap(screen);
    map.remap(screen_elephant);
    map.remap(syringe_spot);
    map.remap(syringe_spot_elephant);
    map.remap(_abscess_sprite_renderer);
}

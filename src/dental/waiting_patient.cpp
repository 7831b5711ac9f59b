#include "dental/waiting_patient.h"

#include "engine/render/sorting_layers.h"
#include "engine/scene/clone_map.h"
#include "presentation/tween/stween_system.h"
#include "world/game_context.h"

int& WaitingPatient::PLAYER_LAYER() { return Vesper::World::GameContext::current().layer_ids().player_sorting_layer; }
int& WaitingPatient::FRONT_LAYER() { return Vesper::World::GameContext::current().layer_ids().front_sorting_layer; }

WaitingPatient::WaitingPatient() {
    // The sorting layers live as long as the engine context and these ids as long as the game context
    // beside it, so an id stays right once found.
    if (PLAYER_LAYER() < 0 && engine::SortingLayers::contains("Player"))
        PLAYER_LAYER() = engine::SortingLayers::id_of("Player");
    if (FRONT_LAYER() < 0 && engine::SortingLayers::contains("Front"))
        FRONT_LAYER() = engine::SortingLayers::id_of("Front");
}

void WaitingPatient::set_layer(int layer) {
    for (auto& part : sprite_meshes)
        if (part) part->set_sorting_layer_id(layer);
}

void WaitingPatient::enable_animator(float delay) {
    if (!animator) return;
    animator->set_enabled(true);
    animator->set_enabled(false);
    if (delay <= 0.0f) {
        animator->set_enabled(true);
        return;
    }
    engine::Ref<engine::Animator> target = animator;
    STweenSystem::delayed_call(&game_object(), delay, [target] {
        if (target) target->set_enabled(true);
    });
}

void WaitingPatient::remap(const engine::CloneMap& map) {
    map.remap(animator);
    map.remap(sprite_meshes);
    // patient_prefab names another template by its path and stays as it is.
}

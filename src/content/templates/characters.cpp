// The waiting animals, and the registration of them and their patients. Every animal is a small rig of sprites standing
// on its feet at the object's origin; the art is drawn to the part names, sizes and sprite names fixed here.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/templates/character_parts.h"
#include "content/templates/content_layers.h"
#include "content/templates/patient_template.h"
#include "content/templates/templates.h"
#include "dental/patient.h"
#include "dental/waiting_patient.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"

namespace content {

namespace {

engine::AnimationClipPtr idle_clip(const std::string& name) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = name + "_idle";
    clip->length = 1.2f;
    clip->scale("Body", {{0.0f, {1.0f, 1.0f, 1.0f}}, {0.6f, {1.0f, 1.03f, 1.0f}}, {1.2f, {1.0f, 1.0f, 1.0f}}});
    // Facing right again after a walk.
    clip->scale("", {{0.0f, {1.0f, 1.0f, 1.0f}}, {1.2f, {1.0f, 1.0f, 1.0f}}});
    clip->rotation("Tail", {{0.0f, {0.0f, 0.0f, -6.0f}}, {0.6f, {0.0f, 0.0f, 6.0f}}, {1.2f, {0.0f, 0.0f, -6.0f}}});
    return clip;
}

engine::AnimationClipPtr walking_clip(const std::string& name) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = name + "_walking";
    clip->length = 0.5f;
    // Drawn facing right, the animals only ever walk left (to the door), so the walk mirrors them.
    clip->scale("", {{0.0f, {-1.0f, 1.0f, 1.0f}}, {0.5f, {-1.0f, 1.0f, 1.0f}}});
    clip->rotation("Legs/LegFront",
                   {{0.0f, {0.0f, 0.0f, -20.0f}}, {0.25f, {0.0f, 0.0f, 20.0f}}, {0.5f, {0.0f, 0.0f, -20.0f}}});
    clip->rotation("Legs/LegBack",
                   {{0.0f, {0.0f, 0.0f, 20.0f}}, {0.25f, {0.0f, 0.0f, -20.0f}}, {0.5f, {0.0f, 0.0f, 20.0f}}});
    return clip;
}

std::unique_ptr<engine::GameObject> build_side(int kind_index, bool girl) {
    const std::string name = animal_name(kind_index, girl);
    const std::string prefab = name + "Side";
    name_layers();

    auto root = engine::GameObject::create_detached(prefab);
    root->set_layer(PATIENT_LAYER);
    auto* waiting = root->add_component<WaitingPatient>();
    waiting->prefab_name = prefab;

    for (const CharacterPart& part : character_parts(kind_index, girl)) {
        engine::Transform* parent = &root->transform();
        if (!part.parent.empty()) parent = root->transform().find(part.parent);
        engine::GameObject* object = engine::GameObject::create(std::string(part.name), parent);
        object->set_layer(PATIENT_LAYER);
        object->transform().set_local_position(part.position);
        if (!part.drawn) continue;
        auto* sprite = object->add_component<engine::SpriteRenderer>();
        sprite->set_sprite(part_sprite_name(name, part.name));
        sprite->set_sorting_layer_name("Player");
        sprite->set_sorting_order(part.sorting_order);
        waiting->sprite_meshes.emplace_back(sprite);
    }

    const CharacterBounds bounds = character_bounds(kind_index, girl);
    auto* collider = root->add_component<engine::BoxCollider2D>();
    collider->set_size(bounds.size);
    collider->set_offset({bounds.center_x, bounds.size.y * 0.5f});

    auto* animator = root->add_component<engine::Animator>();
    animator->add_state("Base Layer.Idle", idle_clip(name));
    animator->add_state("Base Layer.Walking", walking_clip(name));
    waiting->animator = animator;

    // Named, not built: an animal's patient is built when it first goes into the surgery.
    waiting->patient_prefab = engine::TemplateRef<Patient>(std::string(PATIENTS_FOLDER) + "/" + name + "Patient");
    return root;
}

}  // namespace

std::string animal_name(int kind_index, bool girl) {
    return std::string(ANIMAL_KINDS.at(static_cast<size_t>(kind_index))) + (girl ? "Girl" : "Boy");
}

std::array<std::string, 16> character_template_paths() {
    std::array<std::string, 16> paths;
    for (int kind = 0; kind < static_cast<int>(ANIMAL_KINDS.size()); ++kind)
        for (int girl = 0; girl < 2; ++girl)
            paths[static_cast<size_t>(kind) * 2 + static_cast<size_t>(girl)] =
                std::string(CHARACTERS_FOLDER) + "/" + animal_name(kind, girl == 1) + "Side";
    return paths;
}

void register_character_templates() {
    engine::Resources& resources = engine::resources();
    for (int kind = 0; kind < static_cast<int>(ANIMAL_KINDS.size()); ++kind) {
        for (bool girl : {false, true}) {
            const std::string name = animal_name(kind, girl);
            resources.register_template(std::string(PATIENTS_FOLDER) + "/" + name + "Patient",
                                        [name] { return build_patient(name); });
            resources.register_template(std::string(CHARACTERS_FOLDER) + "/" + name + "Side",
                                        [kind, girl] { return build_side(kind, girl); });
        }
    }
}

}  // namespace content

#pragma once
// GumSurgery: the close-up of the gum that opens after the x-ray found the abscess. It comes in two
// variants, one laid out round an elephant's trunk and one for every other animal; show() chooses one, and
// every object of a variant is reached through chosen(), so the other variant is never touched.
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"
#include "engine/scene/transform.h"

// The objects of one variant of the close-up; any may be missing.
struct GumSurgeryVariant {
    engine::SpriteRenderer* abscess = nullptr;
    // Uniform local scale: the cut's opening, 0 closed to 1 open.
    engine::Transform* cut_pivot = nullptr;
    // Uniform local scale: the pus left, 1 down to 0 as it is soaked up.
    engine::Transform* pus_pivot = nullptr;
    engine::GameObject* scalpel_gizmo = nullptr;
    // What the surgery tools must touch (on the touch handling's target layer).
    engine::GameObject* target_collider = nullptr;
    engine::GameObject* screen = nullptr;
    engine::GameObject* syringe_spot = nullptr;
};

class GumSurgery : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> abscess;
    engine::Ref<engine::SpriteRenderer> abscess_elephant;
    engine::Ref<engine::Transform> cut_pivot;
    engine::Ref<engine::Transform> cut_pivot_elephant;
    engine::Ref<engine::Transform> pus_pivot;
    engine::Ref<engine::Transform> pus_pivot_elephant;
    engine::Ref<engine::GameObject> scalpel_gizmo;
    engine::Ref<engine::GameObject> scalpel_gizmo_elephant;
    engine::Ref<engine::GameObject> target_collider;
    engine::Ref<engine::GameObject> target_collider_elephant;
    engine::Ref<engine::GameObject> screen;
    engine::Ref<engine::GameObject> screen_elephant;
    engine::Ref<engine::GameObject> syringe_spot;
    engine::Ref<engine::GameObject> syringe_spot_elephant;

    // Opens the close-up in the elephant variant or the normal one.
    void show(bool elephant);
    // The marker of where to cut.
    void show_scalpel_gizmo();
    // The pus in the opened cut; the abscess's own tween plays.
    void show_pus();
    void hide();

    bool elephant() const { return _elephant; }
    // The chosen variant's objects (the normal variant's before the first show).
    GumSurgeryVariant chosen() const;
    engine::SpriteRenderer* abscess_sprite_renderer() const { return _abscess_sprite_renderer.get(); }
    // Where each tool works on the chosen variant; nullptr when the variant lacks the object.
    engine::Transform* syringe_point() const;
    engine::Transform* scalpel_point() const;
    engine::Transform* cottonwool_point() const;

    void remap(const engine::CloneMap& map) override;

private:
    engine::Ref<engine::SpriteRenderer> _abscess_sprite_renderer;
    bool _elephant = false;
};

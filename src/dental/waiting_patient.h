#pragma once
// WaitingPatient: an animal waiting in the hallway. Its parts are drawn on one sorting layer, switched as a
// group; its animator plays "Base Layer.Idle" while it waits and "Base Layer.Walking" on its way out.
#include <vector>

#include "dental/patient.h"
#include "engine/animation/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/template_ref.h"
#include "engine/scene/handle.h"
#include "framework/core/sserializable.h"

class WaitingPatient : public Vesper::SSerializable {
public:
    engine::Ref<engine::Animator> animator;
    // Walking speed in world units per second.
    float speed = 5.0f;
    // The sprites of the animal's rig.
    std::vector<engine::Ref<engine::SpriteRenderer>> sprite_meshes;
    // The template of the same animal for the chair, built when it is first asked for.
    engine::TemplateRef<Patient> patient_prefab;

    // Ids of the sorting layers "Player" (waiting) and "Front" (walking to the door); looked up by the
    // first waiting animal made once the layers exist.
    static int& PLAYER_LAYER();
    static int& FRONT_LAYER();

    WaitingPatient();
    WaitingPatient(const WaitingPatient& other) = default;

    // Puts every part on the sorting layer `layer`.
    void set_layer(int layer);
    // Restarts the animation after `delay` seconds of game time: the animator is switched on and off at
    // once, then on again when the delay is over (a delay of 0 or less switches it on at once).
    void enable_animator(float delay);

    void remap(const engine::CloneMap& map) override;
};

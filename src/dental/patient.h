#pragma once
// Patient: the animal in the dental chair: its teeth in tooth-number order, the garbage in its mouth, the
// napkin's place, braces, sucker, x-ray view and the pupils that follow the dragged tool.
#include <vector>

#include "engine/animation/animator.h"
#include "engine/math/vector.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"
#include "engine/scene/transform.h"
#include "framework/core/sserializable.h"

class Tooth;

class Patient : public Vesper::SSerializable {
public:
    engine::Ref<engine::Animator> animator;
    // Filled by reset(): every tooth under teeth_object, sorted by object name; tooth n is teeth[n - 1].
    std::vector<engine::Ref<Tooth>> teeth;
    // Filled by reset(): the direct children of garbage_object.
    std::vector<engine::Ref<engine::Transform>> garbage;
    engine::Ref<engine::SpriteRenderer> napkin_placement;
    engine::Ref<engine::GameObject> uv_overlay;
    engine::Ref<engine::GameObject> braces_up;
    engine::Ref<engine::GameObject> braces_down;
    engine::Ref<engine::GameObject> xray;
    engine::Ref<engine::Transform> xray_mask;
    engine::Ref<engine::Transform> xray_target;
    engine::Ref<engine::GameObject> sucker;
    engine::Ref<engine::Transform> left_pupil;
    engine::Ref<engine::Transform> right_pupil;
    float eye_follow_factor = 0.04f;
    engine::Ref<engine::GameObject> teeth_object;
    engine::Ref<engine::GameObject> garbage_object;
    // World point the eyes look at while follow_eyes.
    engine::Vec3 eye_point;
    engine::Vec3 left_eye_default_point;
    engine::Vec3 right_eye_default_point;

    bool follow_eyes() const { return _follow_eyes; }
    void set_follow_eyes(bool f);

    // Collects and sets up the teeth and the garbage (before each treatment).
    void reset();
    // Hides the napkin place for false; for true puts `napkin_visual` in it with a reset local transform.
    void show_napkin(bool f, engine::GameObject* napkin_visual);
    // The ultraviolet view on or off: the overlay and every tooth's material.
    void show_uv_overlay(bool f);
    // Shows the link of each tooth whose next tooth also has a brace.
    void update_braces();
    static void move_pupil(engine::Transform& pupil, engine::Vec3 default_local_position,
                           engine::Vec3 target_local_position, float eye_follow_factor, bool immediate);

    void remap(const engine::CloneMap& map) override;

protected:
    void late_update() override;

private:
    bool _follow_eyes = false;
    bool _pupil_position_saved = false;
};

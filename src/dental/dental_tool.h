#pragma once
// DentalTool: a tool of the tray (or a piece of one: a brace, a veneer, a cotton-wool pad). Its flags say
// how it is applied: while it moves, when it is dropped, to a tooth, to the patient, to garbage or to a
// gum-surgery target. While held it grows to 1.1 x its scale and turns to its working rotation.
#include <cstdint>
#include <functional>
#include <vector>

#include "dental/dental_tool_type.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"
#include "engine/scene/transform.h"

class STween;
class Tooth;
class DentalPlate;

class DentalTool : public engine::Component {
public:
    static constexpr float MAX_DEGREES_ROTATION_SPEED = 60.0f;

    // Authored per tool.
    bool applied_at_drop = false;
    bool applied_at_move = false;
    bool applied_to_character = false;
    bool applied_to_garbage = false;
    bool applied_to_target = false;
    bool activated = true;
    bool shines = false;
    bool reverse_rotation = false;
    DentalToolType tool_type = DentalToolType::Napkin;
    engine::Ref<engine::SpriteRenderer> sprite_renderer;
    engine::Ref<STween> wrong_tool_feedback_tween;
    // The working point: every hit test while dragging uses its world position.
    engine::Ref<engine::Transform> apply_pivot;
    engine::Ref<engine::GameObject> effect;
    engine::Ref<engine::GameObject> effect_on_apply;
    engine::Ref<engine::GameObject> closed_state;
    engine::Ref<engine::GameObject> syringe_fill_pivot;
    engine::Ref<engine::GameObject> syringe_pedal;
    engine::Ref<engine::GameObject> syringe_puncture_spot;
    engine::Ref<engine::SpriteRenderer> used_sprite_renderer;
    // Degrees.
    engine::Vec3 apply_rotation_euler;
    // The forceps' animated parts (tween components under it); for the veneer holder, the veneer slots.
    engine::Ref<engine::GameObject> visual;
    engine::Ref<engine::Transform> forceps_pivot;

    // Run-time state.
    bool target_found = false;
    engine::Quat default_rotation;
    bool forceps_in_use = false;
    engine::Ref<Tooth> treated_tooth;
    float use_health = 0.0f;
    std::vector<engine::Ref<DentalTool>> veneers;
    bool forceps_rotated = false;
    bool forceps_rotating = false;

    float tool_load() const { return _tool_load; }
    void set_tool_load(float load) { _tool_load = load; }
    engine::Transform* picked_garbage() const { return _picked_garbage.get(); }
    bool highlit() const { return _highlit; }
    engine::Vec3 target_scale() const { return _target_scale; }

    void highlight(bool f);
    void wrong_tool_feedback();
    void tween_to_apply_position();
    void tween_to_default_position();
    void rotate_to_apply_position(float ratio);
    void rotate_to_default_position(float ratio);
    void start_effect();
    void stop_effect();
    void use_forceps();
    void stop_using_forceps();
    void forceps_tooth(Tooth& tooth);
    void pick_garbage(engine::Transform& garbage);
    void drop_garbage(DentalPlate& plate);
    void drop_tooth(DentalPlate& plate);
    void update_tool_load();
    void reset_tool_load();
    // The syringe injects: the plunger's tween plays while the fill empties, the puncture shows meanwhile;
    // `on_complete` runs when the plunger is down.
    void syringe_animation(std::function<void()> on_complete);
    // A cotton-wool piece soaks `strength` more (its soaked look's alpha, capped at 1); returns its soaking.
    float use_cottonwool(float strength);

    void remap(const engine::CloneMap& map) override;

protected:
    void awake() override;
    void update() override;

private:
    std::shared_ptr<engine::Material> _highlight_mat;
    float _highlight_location = 0.0f;
    bool _highlit = false;
    engine::Vec3 _default_scale{1.0f, 1.0f, 1.0f};
    engine::Vec3 _target_scale{1.0f, 1.0f, 1.0f};
    engine::Ref<engine::Transform> _picked_garbage;
    bool _has_target_rotation = false;
    engine::Quat _target_rotation;
    float _tool_load = 1.0f;
};

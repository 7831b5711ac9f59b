#pragma once
// TouchController: turns the player's fingers into game actions. In the hallway a horizontal swipe
// scrolls it (HallwayCameraController) and a tap on a waiting animal is hit-tested against the patients'
// layer. In the surgery a finger picks the tool the treatment asks for, the tool follows the finger and
// acts on what lies under its working point, and goes back to the tray when the finger lifts.
#include <cstdint>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/input/finger.h"
#include "engine/math/vector.h"
#include "engine/physics/collider_2d.h"
#include "engine/scene/handle.h"
#include "framework/core/singleton.h"

class DentalTool;
class HallwayCameraController;
class Patient;
class Tooth;
class Treatment;
class WaitingPatient;

namespace Vesper::World {

class TouchController : public Vesper::SSingleton<TouchController> {
public:
    // The press that went down last and was not ignored; empty once a finger lifts (engine::fingers().find
    // gives the finger).
    engine::FingerId current_finger;
    // Factor from finger movement to tool movement.
    float drag_sensitivity = 0.1f;
    engine::Ref<HallwayCameraController> hallway_camera_controller;
    // What each hit test sees (physics layer masks, set in the scene).
    uint32_t character_hit_mask = 0;
    uint32_t tooth_hit_mask = 0;
    uint32_t tool_hit_mask = 0;
    uint32_t garbage_hit_mask = 0;
    uint32_t target_hit_mask = 0;
    uint32_t plate_hit_mask = 0;
    uint32_t xray_hit_mask = 0;
    // Hallway props that answer a tap (HallwayProp).
    uint32_t prop_hit_mask = 0;
    // The tool being dragged, where it was when it was picked up, and the game time it last acted on a
    // tooth.
    engine::Ref<DentalTool> drag_tool;
    engine::Vec3 drag_tool_pick_position;
    float last_apply_time = 0.0f;

    // The patient of the world's treatment; nullptr without one.
    Patient* current_patient() const;

    // The gesture layer's events; subscribed while the component is enabled.
    void on_finger_down(const engine::Finger& finger);
    void on_finger_up(const engine::Finger& finger);
    void on_finger_tap(const engine::Finger& finger);
    void on_finger_set(const engine::Finger& finger);

    // Takes `tool` into the hand: it grows, turns to its working rotation and starts its sounds.
    void pick_tool(DentalTool& tool);
    // Lets go of the dragged tool: a tool applied at drop acts and stays; any other moves back to where it
    // was picked up (at once with `immediately`, else over 0.25 s while no tool can be picked).
    void drop_tool(bool immediately);
    // The dragged tool's action at release; false when it acted on nothing.
    bool try_apply_tool();
    // Turns the dragged tool between its working rotation (finger at the left edge) and its resting one.
    void check_screen_edge();

    // Locks taps for `delay` seconds of game time (a pending unlock is replaced).
    void set_lock_delay(float delay);
    void unlock_taps();
    bool locked() const { return _locked; }
    // While disabled every touch is ignored (the level load and the timeline switch this).
    bool disabled() const { return _disabled; }
    void set_disabled(bool disabled) { _disabled = disabled; }

    // The collider under a point: with `world`, the world point (x, y); otherwise the screen point
    // through the main camera. Empty when nothing of `hit_mask` is there.
    engine::Ref<engine::Collider2D> raycast_point(engine::Vec3 point, uint32_t hit_mask, bool world);
    // Every collider of `hit_mask` under the point, in the order they were made.
    std::vector<engine::Ref<engine::Collider2D>> raycast_point_all(engine::Vec3 point, uint32_t hit_mask, bool world);
    // Every collider of `hit_mask` overlapping the circle around the point, nearest first.
    std::vector<engine::Ref<engine::Collider2D>> raycast_circle(engine::Vec3 point, float radius, uint32_t hit_mask,
                                                                bool world);

    // The waiting animal the last accepted tap hit, if it is still there.
    WaitingPatient* last_tapped_patient() const;

    void remap(const engine::CloneMap& map) override;

protected:
    void on_enable() override;
    void on_disable() override;
    void update() override;

private:
    engine::Camera* camera();
    Treatment* treatment() const;
    // What the dragged tool does in a frame in which it moved by `drag` (world units).
    void apply_at_move(DentalTool& tool, engine::Vec3 drag);
    void apply_circle_tool(DentalTool& tool, Treatment& treatment, engine::Vec3 point, engine::Vec3 drag);
    void apply_xray(DentalTool& tool, Treatment& treatment, engine::Vec3 point, engine::Vec3 drag);
    void apply_to_garbage(DentalTool& tool, Treatment& treatment, engine::Vec3 point);
    void apply_to_tooth(DentalTool& tool, Treatment& treatment, engine::Vec3 point, engine::Vec3 drag);
    // The forceps' tooth within reach: the first marked for extraction, else the last one touched.
    Tooth* forceps_tooth_near(engine::Vec3 point);
    // Refills the spoon when its working point lies over the bowl; false when no tray tool is there.
    bool spoon_over_tray_tool(DentalTool& spoon, engine::Vec3 point);
    // Whether the collider belongs to the treatment's patient.
    bool is_treatment_patient(const engine::Collider2D* hit) const;
    void update_treatment();
    // After a while without a touch, the pointing finger shows the asked tool again (sooner and more often
    // in an early session).
    void show_tutorial_when_idle(Treatment& treatment);
    // Whether the game world takes no touches now: no level runtime, a popup or dialog shown, paused.
    bool world_ignores_touches() const;
    // The 2D origin a hit test starts from.
    bool hit_origin(engine::Vec3 point, bool world, engine::Vec2& origin);

    bool _locked = false;
    bool _disabled = false;
    engine::Ref<engine::Camera> _camera;
    int32_t _unlock_tween_id = -1;
    int _down_token = 0, _up_token = 0, _set_token = 0, _tap_token = 0;
    engine::Ref<WaitingPatient> _last_tapped;
    int32_t _return_tween_id = -1;
};

}  // namespace Vesper::World

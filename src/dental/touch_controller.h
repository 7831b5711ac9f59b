#pragma once
// TouchController: turns the player's fingers into game actions. In the hallway a horizontal swipe
// scrolls it (HallwayCameraController) and a tap on a waiting animal is hit-tested against the patients'
// layer; the surgery half (picking and dragging tools) comes with the treatment.
#include <cstdint>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/input/finger.h"
#include "engine/math/vector.h"
#include "engine/physics/collider_2d.h"
#include "engine/scene/handle.h"
#include "framework/core/singleton.h"

class HallwayCameraController;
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

    // The gesture layer's events; subscribed while the component is enabled.
    void on_finger_down(const engine::Finger& finger);
    void on_finger_up(const engine::Finger& finger);
    void on_finger_tap(const engine::Finger& finger);
    void on_finger_set(const engine::Finger& finger);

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
};

}  // namespace Vesper::World

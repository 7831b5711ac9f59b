#pragma once
// A camera: how the world maps onto its part of the screen.
//
// The camera looks along its transform's forward axis (+z unturned), with its right and up axes as the
// screen's x and y. Screen points are engine screen pixels (origin bottom-left, y up, see screen.h);
// viewport points are normalised to the camera's rectangle (0..1 each way); the z of a screen or
// viewport point is the distance in front of the camera along its forward axis.
#include "engine/camera/ray.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"
#include "engine/render/projection.h"
#include "engine/scene/component.h"

namespace engine {

class Camera final : public Component, public Projection {
public:
    Camera() : Projection(5.0f, 60.0f, 0.3f, 1000.0f) {}

    // The part of the screen the camera draws to, normalised (the whole screen by default).
    Rect rect() const { return _rect; }
    void set_rect(Rect normalised) { _rect = normalised; }
    Rect pixel_rect() const;
    // Width over height of the camera's pixel rectangle, unless set explicitly.
    float aspect() const;
    void set_aspect(float aspect) { _aspect_override = aspect; }
    void reset_aspect() { _aspect_override = 0.0f; }

    // Cameras render in ascending depth (equal depths in the order they were enabled).
    float depth() const { return _depth; }
    void set_depth(float depth) { _depth = depth; }
    // A camera tagged main is a candidate for Cameras::main().
    bool tagged_main() const { return _tagged_main; }
    void set_tagged_main(bool tagged) { _tagged_main = tagged; }

    Vec3 world_to_viewport_point(Vec3 world) const;
    Vec3 viewport_to_world_point(Vec3 viewport) const;
    Vec3 world_to_screen_point(Vec3 world) const;
    Vec3 screen_to_world_point(Vec3 screen) const;
    Vec3 screen_to_viewport_point(Vec3 screen) const;
    Vec3 viewport_to_screen_point(Vec3 viewport) const;

    // The ray from the near plane through a screen (or viewport) point, pointing away from the camera.
    Ray screen_point_to_ray(Vec2 screen) const;
    Ray viewport_point_to_ray(Vec2 viewport) const;

protected:
    void on_enable() override;
    void on_disable() override;

private:
    Vec3 to_camera_space(Vec3 world) const;
    Vec3 from_camera_space(Vec3 local) const;
    // Half the visible width and height at `distance` in front of the camera.
    Vec2 half_extent_at(float distance) const;

    Rect _rect{0.0f, 0.0f, 1.0f, 1.0f};
    float _aspect_override = 0.0f;
    float _depth = 0.0f;
    bool _tagged_main = false;
};

}  // namespace engine

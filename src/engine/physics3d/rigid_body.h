#pragma once
// A 3D rigid body's settings and velocities. Not simulated: the values stay as set.
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {

class RigidBody : public Component {
public:
    float mass() const { return _mass; }
    void set_mass(float mass) { _mass = mass; }
    float drag() const { return _drag; }
    void set_drag(float drag) { _drag = drag; }
    float angular_drag() const { return _angular_drag; }
    void set_angular_drag(float drag) { _angular_drag = drag; }
    bool use_gravity() const { return _use_gravity; }
    void set_use_gravity(bool use) { _use_gravity = use; }
    bool is_kinematic() const { return _is_kinematic; }
    void set_is_kinematic(bool kinematic) { _is_kinematic = kinematic; }
    Vec3 velocity() const { return _velocity; }
    void set_velocity(Vec3 v) { _velocity = v; }
    // Radians per second about each axis.
    Vec3 angular_velocity() const { return _angular_velocity; }
    void set_angular_velocity(Vec3 w) { _angular_velocity = w; }

private:
    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angular_drag = 0.05f;
    bool _use_gravity = true;
    bool _is_kinematic = false;
    Vec3 _velocity;
    Vec3 _angular_velocity;
};

}  // namespace engine

#include "presentation/utils/transform_extensions.h"

using engine::Quat;
using engine::Transform;
using engine::Vec3;

void TransformExtensions::set_x_world(Transform& t, float x) {
    Vec3 p = t.position();
    p.x = x;
    t.set_position(p);
}

void TransformExtensions::set_y_world(Transform& t, float y) {
    Vec3 p = t.position();
    p.y = y;
    t.set_position(p);
}

void TransformExtensions::set_z_world(Transform& t, float z) {
    Vec3 p = t.position();
    p.z = z;
    t.set_position(p);
}

void TransformExtensions::copy_world(Transform& target, const Transform& other) {
    copy_world_keep_scale(target, other);
    target.set_local_scale(other.local_scale());
}

void TransformExtensions::copy_world_keep_scale(Transform& target, const Transform& other) {
    target.set_position(other.position());
    target.set_rotation(other.rotation());
}

void TransformExtensions::copy_local(Transform& target, const Transform& other) {
    copy_local_keep_scale(target, other);
    target.set_local_scale(other.local_scale());
}

void TransformExtensions::copy_local_keep_scale(Transform& target, const Transform& other) {
    target.set_local_position(other.local_position());
    target.set_local_rotation(other.local_rotation());
}

void TransformExtensions::reset_local(Transform& target) {
    target.set_local_position(Vec3::zero());
    target.set_local_rotation(Quat::identity());
    target.set_local_scale(Vec3::one());
}

void TransformExtensions::reset_world(Transform& target) {
    target.set_position(Vec3::zero());
    target.set_rotation(Quat::identity());
    target.set_local_scale(Vec3::one());
}

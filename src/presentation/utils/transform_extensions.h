#pragma once
// TransformExtensions: setting one world coordinate, copying and resetting a placement.
#include "engine/scene/transform.h"

class TransformExtensions {
public:
    // One coordinate of the world position; the other two stay.
    static void set_x_world(engine::Transform& t, float x);
    static void set_y_world(engine::Transform& t, float y);
    static void set_z_world(engine::Transform& t, float z);

    // `target` takes `other`'s world position, world rotation and local scale.
    static void copy_world(engine::Transform& target, const engine::Transform& other);
    // World position and world rotation only.
    static void copy_world_keep_scale(engine::Transform& target, const engine::Transform& other);
    // Local position, local rotation and local scale.
    static void copy_local(engine::Transform& target, const engine::Transform& other);
    // Local position and local rotation only.
    static void copy_local_keep_scale(engine::Transform& target, const engine::Transform& other);

    // Local position zero, local rotation identity, local scale one.
    static void reset_local(engine::Transform& target);
    // World position zero, world rotation identity, local scale one.
    static void reset_world(engine::Transform& target);
};

#pragma once
// Placement of a scene object in its parent's space; the tree of objects is the tree of transforms.
#include <cstdint>
#include <string_view>

#include "engine/math/matrix.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {

namespace detail {
// Counts one placement or parent change in the engine context.
void count_transform_change();
}  // namespace detail

class Transform final : public Component {
public:
    Vec3 local_position() const { return _local_position; }
    Quat local_rotation() const { return _local_rotation; }
    Vec3 local_scale() const { return _local_scale; }
    void set_local_position(Vec3 p) {
        _local_position = p;
        detail::count_transform_change();
    }
    void set_local_rotation(Quat q) {
        _local_rotation = q;
        detail::count_transform_change();
    }
    void set_local_scale(Vec3 s) {
        _local_scale = s;
        detail::count_transform_change();
    }
    Vec3 local_euler_angles() const { return _local_rotation.euler_angles(); }
    void set_local_euler_angles(Vec3 degrees) { set_local_rotation(Quat::euler(degrees)); }

    Vec3 position() const;
    void set_position(Vec3 world);
    Quat rotation() const;
    void set_rotation(Quat world);
    Vec3 euler_angles() const { return rotation().euler_angles(); }
    void set_euler_angles(Vec3 degrees) { set_rotation(Quat::euler(degrees)); }
    // World scale as the product of the scales up the tree (exact without rotated non-uniform scales).
    Vec3 lossy_scale() const;

    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    Vec3 forward() const { return rotation() * Vec3::forward(); }

    Mat4 local_to_world_matrix() const;
    Mat4 world_to_local_matrix() const { return local_to_world_matrix().inverse(); }
    Vec3 transform_point(Vec3 local) const { return local_to_world_matrix().multiply_point(local); }
    Vec3 inverse_transform_point(Vec3 world) const { return world_to_local_matrix().multiply_point(world); }
    Vec3 transform_direction(Vec3 local) const { return rotation() * local; }

    // Tree.
    Transform* parent() const;
    // Re-parents (nullptr: to the scene root). With `world_position_stays` the world placement is kept.
    void set_parent(Transform* parent, bool world_position_stays = true);
    int child_count() const;
    Transform* child(int index) const;
    int sibling_index() const;
    void set_sibling_index(int index);
    void set_as_first_sibling() { set_sibling_index(0); }
    void set_as_last_sibling() { set_sibling_index(1 << 30); }
    // A child by name, or a descendant by a relative path "a/b/c"; nullptr when none.
    Transform* find(std::string_view name_or_path) const;
    bool is_child_of(const Transform& other) const;
    Transform* root();

    void detach_children();

    // Grows whenever any transform's placement or parent changes: lets systems that mirror placements
    // (2D colliders) skip their sync when nothing has moved.
    static uint64_t change_count();

private:
    Vec3 _local_position;
    Quat _local_rotation;
    Vec3 _local_scale = Vec3::one();
};

}  // namespace engine

#include "engine/scene/transform.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

Mat4 Transform::local_to_world_matrix() const {
    const Mat4 local = Mat4::trs(_local_position, _local_rotation, _local_scale);
    const Transform* p = parent();
    return p ? p->local_to_world_matrix() * local : local;
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->local_to_world_matrix().multiply_point(_local_position) : _local_position;
}

void Transform::set_position(Vec3 world) {
    detail::count_transform_change();
    const Transform* p = parent();
    _local_position = p ? p->world_to_local_matrix().multiply_point(world) : world;
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * _local_rotation : _local_rotation;
}

void Transform::set_rotation(Quat world) {
    detail::count_transform_change();
    const Transform* p = parent();
    _local_rotation = p ? (p->rotation().inverse() * world).normalized() : world;
}

Vec3 Transform::lossy_scale() const {
    const Transform* p = parent();
    return p ? Vec3::scale(p->lossy_scale(), _local_scale) : _local_scale;
}

Transform* Transform::parent() const {
    GameObject* p = game_object().parent();
    return p ? &p->transform() : nullptr;
}

void Transform::set_parent(Transform* new_parent, bool world_position_stays) {
    GameObject& self = game_object();
    GameObject* target = new_parent ? &new_parent->game_object() : nullptr;
    if (target == self._parent) return;
    for (GameObject* a = target; a; a = a->_parent)
        if (a == &self) return;  // cannot become a child of its own descendant

    const Vec3 world_pos = position();
    const Quat world_rot = rotation();
    const Vec3 world_scale = lossy_scale();

    std::unique_ptr<GameObject> owned;
    Scene* old_scene = self._scene;
    if (self._parent)
        owned = self._parent->release_child(&self);
    else if (old_scene)
        owned = old_scene->release_root(&self);
    if (!owned) return;  // a detached template root is owned by its holder and cannot move
    detail::count_transform_change();

    if (target) {
        target->adopt(std::move(owned), -1);
    } else {
        Scene* scene = old_scene ? old_scene : &scenes().active();
        self._parent = nullptr;
        scene->adopt_root(std::move(owned));
        self.set_scene_recursive(scene);
    }

    if (world_position_stays) {
        set_position(world_pos);
        set_rotation(world_rot);
        const Vec3 parent_scale = new_parent ? new_parent->lossy_scale() : Vec3::one();
        auto safe_div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        _local_scale = {safe_div(world_scale.x, parent_scale.x), safe_div(world_scale.y, parent_scale.y),
                        safe_div(world_scale.z, parent_scale.z)};
    }
    self.refresh_hierarchy();
}

int Transform::child_count() const { return static_cast<int>(game_object()._children.size()); }

Transform* Transform::child(int index) const {
    const auto& kids = game_object()._children;
    if (index < 0 || index >= static_cast<int>(kids.size())) return nullptr;
    return &kids[static_cast<size_t>(index)]->transform();
}

namespace {
template <class List>
int index_in(const List& list, const GameObject* o) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == o) return static_cast<int>(i);
    return 0;
}
template <class List>
void move_to(List& list, const GameObject* o, int index) {
    const int from = index_in(list, o);
    auto item = std::move(list[static_cast<size_t>(from)]);
    list.erase(list.begin() + from);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(item));
}
}  // namespace

int Transform::sibling_index() const {
    const GameObject& self = game_object();
    if (self._parent) return index_in(self._parent->_children, &self);
    if (self._scene) return index_in(self._scene->_roots, &self);
    return 0;
}

void Transform::set_sibling_index(int index) {
    GameObject& self = game_object();
    if (self._parent)
        move_to(self._parent->_children, &self, index);
    else if (self._scene)
        move_to(self._scene->_roots, &self, index);
}

Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty() && at) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& kid : at->game_object()._children)
            if (kid->name() == part && !kid->destroy_requested()) {
                next = &kid->transform();
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at == this ? nullptr : at);
}

bool Transform::is_child_of(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == &other) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return t;
}

void Transform::detach_children() {
    while (child_count() > 0) child(child_count() - 1)->set_parent(nullptr, true);
}

}  // namespace engine

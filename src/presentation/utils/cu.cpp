#include "presentation/utils/cu.h"

#include "presentation/utils/string_utils.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/camera/cameras.h"
#include "engine/core/random.h"
#include "engine/platform/platform.h"
#include "framework/ids/xxhash.h"

using engine::GameObject;
using engine::Transform;

uint32_t CU::hash(std::string_view s) {
    return Vesper::XXHash::calculate(reinterpret_cast<const uint8_t*>(s.data()), s.size(), 0);
}

GameObject* CU::find(std::string_view name, bool create) {
    if (GameObject* found = engine::scenes().find(name)) return found;
    return create ? GameObject::create(std::string(name)) : nullptr;
}

GameObject* CU::find(Transform* parent, std::string_view name, bool create) {
    if (!parent) return nullptr;
    if (Transform* found = parent->find(name)) return &found->game_object();
    if (!create) return nullptr;
    // Made at the top level first, so that attaching it keeps its world placement at the origin.
    GameObject* made = GameObject::create(std::string(name));
    made->transform().set_parent(parent, true);
    return made;
}

GameObject* CU::find(GameObject* parent, std::string_view name, bool create) {
    return parent ? find(&parent->transform(), name, create) : nullptr;
}

void CU::replace_gameobject(GameObject* old_go, GameObject* new_go, bool remove_old) {
    // Replacing an object by itself would only destroy it.
    if (!old_go || !new_go || old_go == new_go) return;
    Transform& old_t = old_go->transform();
    Transform& new_t = new_go->transform();
    new_t.set_position(old_t.position());
    new_t.set_rotation(old_t.rotation());
    new_t.set_local_scale(old_t.local_scale());
    new_t.set_parent(old_t.parent(), true);
    new_t.set_sibling_index(old_t.sibling_index());
    if (remove_old) destroy(old_go);
}

void CU::destroy(GameObject* o) { engine::destroy(o); }

void CU::destroy(engine::Component* o) { engine::destroy(o); }

void CU::destroy_all_children(Transform* transform) {
    if (!transform) return;
    for (int i = transform->child_count() - 1; i >= 0; --i) engine::destroy(&transform->child(i)->game_object());
    transform->detach_children();
}

void CU::destroy_all_children(GameObject* o) {
    if (o) destroy_all_children(&o->transform());
}

void CU::DestroyAllChildrenImmediate(Transform* transform) {
    if (!transform) return;
    while (transform->child_count() > 0)
        engine::destroy_immediate(&transform->child(transform->child_count() - 1)->game_object());
}

void CU::DestroyAllChildrenImmediate(GameObject* o) {
    if (o) DestroyAllChildrenImmediate(&o->transform());
}

void CU::clean_name(GameObject* obj) {
    if (!obj) return;
    static constexpr std::string_view CLONE = "(Clone)";
    std::string name = obj->name();
    // Removing one occurrence can join the text around it into a new one, hence the loop.
    for (std::string shorter = StringUtils::remove_all(name, CLONE); shorter != name;
         shorter = StringUtils::remove_all(name, CLONE))
        name = std::move(shorter);
    obj->set_name(std::move(name));
}

bool CU::CheckMask(int mask, int layer) {
    return ((static_cast<uint32_t>(mask) >> (static_cast<uint32_t>(layer) & 31u)) & 1u) != 0;
}

engine::Vec3 CU::RandomOffset(engine::Vec3 p, float offset) {
    engine::Random& r = engine::random();
    const float x = r.range(-offset, offset);
    const float y = r.range(-offset, offset);
    const float z = r.range(-offset, offset);
    return {p.x + x, p.y + y, p.z + z};
}

std::string CU::RandomString(int size) {
    std::string out;
    if (size <= 0) return out;
    out.reserve(static_cast<size_t>(size));
    for (int i = 0; i < size; ++i) {
        // The generator can return exactly 1; that draw counts as the last letter, never as '['.
        const int letter = std::min(static_cast<int>(std::floor(engine::random().value() * 26.0f)), 25);
        out.push_back(static_cast<char>('A' + letter));
    }
    return out;
}

engine::Vec3 CU::screen_to_world_point(engine::Vec2 screen_pos) {
    const engine::Ref<engine::Camera> camera = engine::cameras().main();
    if (!camera) return {};
    const engine::Ray ray = camera->screen_point_to_ray(screen_pos);
    // The plane z = 0: the signed distance along the ray, 0 for a ray that never meets it.
    const float distance = std::fabs(ray.direction.z) < 1e-6f ? 0.0f : -ray.origin.z / ray.direction.z;
    return ray.point_at(distance);
}

engine::Vec3 CU::screen_to_world_point(const engine::Canvas* /*canvas*/, engine::Vec3 screen_pos) {
    return screen_to_world_point(screen_pos.xy());
}

bool CU::IsInternetReachable() { return engine::platform().internet_reachable(); }

#pragma once
// CU: scene-object housekeeping, value helpers and the name hash.
#include <concepts>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/record.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "presentation/utils/detail/text_of.h"

namespace engine {
class Canvas;
}

// Anything drawn with a colour: UI images, sprite renderers, text labels.
template <class T>
concept Tinted = requires(T& t, engine::Color c) {
    { t.color() } -> std::convertible_to<engine::Color>;
    t.set_color(c);
};

// Stateless helpers used across the game. Operations given a missing object do nothing or return none.
class CU {
public:
    // The name hash: xxHash32 (seed 0) of the UTF-8 bytes of `s`, unchanged.
    static uint32_t hash(std::string_view s);

    // --- Scene objects ---

    // The first active object named `name` (or at the path "a/b/c"); with `create`, a new empty top-level
    // object of that name when there is none.
    static engine::GameObject* find(std::string_view name, bool create);
    // The child of `parent` at `name` (a child name or a relative path); with `create`, a new empty object
    // under `parent` (keeping its world placement) when there is none.
    static engine::GameObject* find(engine::Transform* parent, std::string_view name, bool create);
    static engine::GameObject* find(engine::GameObject* parent, std::string_view name, bool create);

    // Puts `new_go` where `old_go` is: world position and rotation, local scale, parent, sibling index;
    // then destroys `old_go` when `remove_old`.
    static void replace_gameobject(engine::GameObject* old_go, engine::GameObject* new_go, bool remove_old);

    // Deferred destroy: gone at the end of the frame. A transform destroys its object.
    static void destroy(engine::GameObject* o);
    static void destroy(engine::Component* o);

    // Destroys every child (last first, deferred) and detaches them at once: the parent has no children
    // right after the call.
    static void destroy_all_children(engine::Transform* transform);
    static void destroy_all_children(engine::GameObject* o);
    // Frees every child at once, last first.
    static void DestroyAllChildrenImmediate(engine::Transform* transform);
    static void DestroyAllChildrenImmediate(engine::GameObject* o);

    // Destroys (deferred) every component of kind T on `o`.
    template <class T>
    static void destroy_all(engine::GameObject* o);
    // Destroys the component of kind T on `o`, if any: at once when `immediate`, else deferred.
    template <class T>
    static void DestroyComponent(engine::GameObject* o, bool immediate);
    // The component of kind T on the object, added when there is none.
    template <class T>
    static T* get_component_or_add(engine::GameObject* o);
    template <class T>
    static T* get_component_or_add(engine::Component* o);
    // The component of kind T on `o`, else the nearest one on its ancestors, else none.
    template <class T>
    static T* GetComponentOrInParent(engine::GameObject* o);
    template <class T>
    static T* GetComponentOrInParent(engine::Component* o);

    // Removes every "(Clone)" from the object's name, until none is left.
    static void clean_name(engine::GameObject* obj);

    // --- Values ---

    // Sets the alpha of an image's, sprite renderer's or text label's colour; red, green and blue stay.
    template <Tinted T>
    static void SetImageAlpha(T* i, float a);
    template <Tinted T>
    static void SetSpriteRendererAlpha(T* i, float a);
    template <Tinted T>
    static void SetTextAlpha(T* i, float a);

    // True when bit (`layer` AND 31) of the layer mask is set.
    static bool CheckMask(int mask, int layer);
    // `p` moved by an independent uniform amount in [-offset, offset] on x, then y, then z.
    static engine::Vec3 RandomOffset(engine::Vec3 p, float offset);
    // `size` uniformly chosen capital letters A-Z.
    static std::string RandomString(int size);

    // The element (transform or component, pointer or Ref) whose world position is nearest to
    // `from_point`, strictly nearer than 99999; ties keep the earlier. `best_distance` gets the distance
    // (99999 when none).
    template <std::ranges::input_range List>
    static std::ranges::range_value_t<List> find_closest(engine::Vec3 from_point, const List& list,
                                                         float& best_distance);

    // An independent copy of a record made through its JSON form (fields not stored come out default).
    template <engine::Record T>
    static T deep_clone(const T& obj);
    template <engine::Record T>
    static std::shared_ptr<T> deep_clone(const std::shared_ptr<T>& obj);

    // Each element's text followed by ", " (so the result ends with ", "); empty for an empty list.
    // Key-value pairs (a map's entries) read "key:value, ".
    template <std::ranges::input_range List>
    static std::string JoinToString(const List& list);

    // Appends `item`: the array grows by one and `item` goes last (an empty array holds only `item`).
    template <class T>
    static void add_to_array(std::vector<T>& array, T item);
    // A new array without the element at `index`; std::out_of_range when `index` is outside.
    template <class T>
    static std::vector<T> remove_item_at(const std::vector<T>& array, int index);

    // --- Camera and platform ---

    // Where the main camera's ray through the screen point meets the plane z = 0, at the ray's signed hit
    // distance (behind the camera when the ray points away; the ray's origin when it runs parallel). The
    // origin of the world when there is no main camera.
    static engine::Vec3 screen_to_world_point(engine::Vec2 screen_pos);
    // The same for a point given with an interface canvas. A camera-space canvas would first project its
    // element's world position to the screen; ours are screen-space, so the point is used as it is.
    static engine::Vec3 screen_to_world_point(const engine::Canvas* canvas, engine::Vec3 screen_pos);
    // True unless the platform reports that no network is reachable.
    static bool IsInternetReachable();

    // The radius inside which find_closest looks.
    static constexpr float FIND_CLOSEST_START_DISTANCE = 99999.0f;

private:
    template <Tinted T>
    static void set_alpha(T* target, float a) {
        if (!target) return;
        engine::Color c = target->color();
        c.a = a;
        target->set_color(c);
    }
    template <class E>
    static engine::Vec3 world_position_of(const E& element, bool& present);
};

// --- Template definitions ---

template <class T>
void CU::destroy_all(engine::GameObject* o) {
    static_assert(!std::is_same_v<T, engine::Transform>, "an object's Transform goes only with the object");
    if (!o) return;
    std::vector<T*> found;
    o->get_components<T>(found);
    for (T* c : found) engine::destroy(c);
}

template <class T>
void CU::DestroyComponent(engine::GameObject* o, bool immediate) {
    static_assert(!std::is_same_v<T, engine::Transform>, "an object's Transform goes only with the object");
    if (!o) return;
    T* c = o->get_component<T>();
    if (!c) return;
    if (immediate)
        engine::destroy_immediate(c);
    else
        engine::destroy(c);
}

template <class T>
T* CU::get_component_or_add(engine::GameObject* o) {
    if (!o) return nullptr;
    if (T* found = o->get_component<T>()) return found;
    return o->add_component<T>();
}

template <class T>
T* CU::get_component_or_add(engine::Component* o) {
    return o ? get_component_or_add<T>(&o->game_object()) : nullptr;
}

template <class T>
T* CU::GetComponentOrInParent(engine::GameObject* o) {
    return o ? o->get_component_in_parent<T>() : nullptr;
}

template <class T>
T* CU::GetComponentOrInParent(engine::Component* o) {
    return o ? GetComponentOrInParent<T>(&o->game_object()) : nullptr;
}

template <Tinted T>
void CU::SetImageAlpha(T* i, float a) {
    set_alpha(i, a);
}
template <Tinted T>
void CU::SetSpriteRendererAlpha(T* i, float a) {
    set_alpha(i, a);
}
template <Tinted T>
void CU::SetTextAlpha(T* i, float a) {
    set_alpha(i, a);
}

template <class E>
engine::Vec3 CU::world_position_of(const E& element, bool& present) {
    const auto* target = [&] {
        if constexpr (std::is_pointer_v<E>)
            return element;
        else
            return element.get();
    }();
    present = target != nullptr;
    if (!target) return {};
    if constexpr (std::is_base_of_v<engine::Transform, std::remove_cvref_t<decltype(*target)>>)
        return target->position();
    else
        return target->transform().position();
}

template <std::ranges::input_range List>
std::ranges::range_value_t<List> CU::find_closest(engine::Vec3 from_point, const List& list, float& best_distance) {
    using E = std::ranges::range_value_t<List>;
    best_distance = FIND_CLOSEST_START_DISTANCE;
    E best{};
    for (const E& element : list) {
        bool present = false;
        const engine::Vec3 p = world_position_of(element, present);
        if (!present) continue;
        const float d = engine::Vec3::distance(p, from_point);
        if (d < best_distance) {
            best = element;
            best_distance = d;
        }
    }
    return best;
}

template <engine::Record T>
T CU::deep_clone(const T& obj) {
    T copy{};
    engine::record_from_json(engine::record_to_json(obj, false), copy);
    return copy;
}

template <engine::Record T>
std::shared_ptr<T> CU::deep_clone(const std::shared_ptr<T>& obj) {
    if (!obj) return nullptr;
    return std::make_shared<T>(deep_clone(*obj));
}

template <std::ranges::input_range List>
std::string CU::JoinToString(const List& list) {
    using E = std::ranges::range_value_t<List>;
    std::string out;
    for (const auto& element : list) {
        if constexpr (requires {
                          element.first;
                          element.second;
                      } &&
                      !std::is_same_v<E, std::string>)
            out += utils_detail::text_of(element.first) + ":" + utils_detail::text_of(element.second);
        else
            out += utils_detail::text_of(element);
        out += ", ";
    }
    return out;
}

template <class T>
void CU::add_to_array(std::vector<T>& array, T item) {
    array.push_back(std::move(item));
}

template <class T>
std::vector<T> CU::remove_item_at(const std::vector<T>& array, int index) {
    if (index < 0 || static_cast<size_t>(index) >= array.size())
        throw std::out_of_range("remove_item_at: index " + std::to_string(index) + " outside an array of " +
                                std::to_string(array.size()));
    std::vector<T> out;
    out.reserve(array.size() - 1);
    out.insert(out.end(), array.begin(), array.begin() + index);
    out.insert(out.end(), array.begin() + index + 1, array.end());
    return out;
}

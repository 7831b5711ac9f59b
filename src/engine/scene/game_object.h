#pragma once
// Scene objects: a name, an active flag, a layer, a transform and components, in a tree.
#include <cassert>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    // A new object at the top level of the active scene, or under `parent` (keeping its local placement).
    static GameObject* create(std::string name, Transform* parent = nullptr);
    // A new object outside every scene: the root of a template. Its components run no hooks.
    static std::unique_ptr<GameObject> create_detached(std::string name);

    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return _name; }
    void set_name(std::string name) { _name = std::move(name); }
    int layer() const { return _layer; }
    void set_layer(int layer) { _layer = layer; }

    bool active_self() const { return _active_self; }
    bool active_in_hierarchy() const { return _active_in_hierarchy; }
    void set_active(bool active);

    Transform& transform() { return *_transform; }
    const Transform& transform() const { return *_transform; }
    Scene* scene() const { return _scene; }
    GameObject* parent() const { return _parent; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return _children; }

    // Components. T must derive from Component; copyable components can be cloned with the object.
    template <class T, class... Args>
    T* add_component(Args&&... args);
    template <class T>
    T* get_component() const;
    template <class T>
    void get_components(std::vector<T*>& out) const;
    template <class T>
    T* get_component_in_children(bool include_inactive = false) const;
    template <class T>
    void get_components_in_children(std::vector<T*>& out, bool include_inactive = false) const;
    template <class T>
    T* get_component_in_parent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    // Calls `visit` for this object and every descendant, parents first, in sibling order.
    void for_each_in_tree(const std::function<void(GameObject&)>& visit);

private:
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    friend class Destroyer;
    friend class Cloner;

    using ComponentCloner = std::unique_ptr<Component> (*)(const Component&);

    explicit GameObject(std::string name);
    // Hands `object` to `parent` (or the active scene's top level) and runs the hooks it now qualifies for.
    static GameObject* place(std::unique_ptr<GameObject> object, Transform* parent);
    Component* attach(std::unique_ptr<Component> component, ComponentCloner cloner);
    // Moves ownership of `child` (currently owned elsewhere) under this object; runs no hooks (the caller
    // refreshes the child's hierarchy once it is placed).
    void adopt(std::unique_ptr<GameObject> child, int index);
    std::unique_ptr<GameObject> release_child(GameObject* child);
    // Recomputes active_in_hierarchy for this subtree and fires component hooks where it changed.
    void refresh_hierarchy();
    void set_scene_recursive(Scene* scene);
    void run_destroy_hooks();
    void remove_component(Component* component);
    // Snapshots for loops whose hooks may change the lists, and the lookups that check an entry is
    // still alive and still ours.
    std::vector<Handle> component_handles() const;
    std::vector<Handle> child_handles() const;
    Component* own_component(Handle handle) const;
    GameObject* own_child(Handle handle) const;

    std::string _name;
    int _layer = 0;
    bool _active_self = true;
    bool _active_in_hierarchy = false;
    bool _tearing_down = false;  // its destroy hooks are running; it is freed by whoever started them
    Scene* _scene = nullptr;
    GameObject* _parent = nullptr;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<ComponentCloner> _cloners;
    std::vector<std::unique_ptr<GameObject>> _children;
};

template <class T, class... Args>
T* GameObject::add_component(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "add_component needs a Component type");
    static_assert(!std::is_same_v<T, Transform>, "every object already has its one Transform");
    ComponentCloner cloner = nullptr;
    if constexpr (std::is_copy_constructible_v<T>)
        cloner = [](const Component& c) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(c));
        };
    return static_cast<T*>(attach(std::make_unique<T>(std::forward<Args>(args)...), cloner));
}

template <class T>
T* GameObject::get_component() const {
    for (const auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroy_requested()) return t;
    return nullptr;
}

template <class T>
void GameObject::get_components(std::vector<T*>& out) const {
    for (const auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroy_requested()) out.push_back(t);
}

template <class T>
T* GameObject::get_component_in_children(bool include_inactive) const {
    if (!include_inactive && !_active_in_hierarchy && _scene) return nullptr;
    if (T* own = get_component<T>()) return own;
    for (const auto& child : _children)
        if (T* found = child->get_component_in_children<T>(include_inactive)) return found;
    return nullptr;
}

template <class T>
void GameObject::get_components_in_children(std::vector<T*>& out, bool include_inactive) const {
    if (!include_inactive && !_active_in_hierarchy && _scene) return;
    get_components<T>(out);
    for (const auto& child : _children) child->get_components_in_children<T>(out, include_inactive);
}

template <class T>
T* GameObject::get_component_in_parent() const {
    for (const GameObject* o = this; o; o = o->_parent)
        if (T* found = o->get_component<T>()) return found;
    return nullptr;
}

}  // namespace engine

#include "engine/scene/game_object.h"

#include "engine/core/log.h"
#include "engine/scene/scene.h"

namespace engine {

GameObject::GameObject(std::string name) : _name(std::move(name)) {
    auto t = std::make_unique<Transform>();
    t->_game_object = this;
    _transform = t.get();
    _components.push_back(std::move(t));
    _cloners.push_back(nullptr);
}

GameObject::~GameObject() {
    // Children first, then components, while this object is still whole.
    _children.clear();
    _transform = nullptr;
    while (!_components.empty()) _components.pop_back();
}

GameObject* GameObject::create(std::string name, Transform* parent) {
    return place(std::unique_ptr<GameObject>(new GameObject(std::move(name))), parent);
}

GameObject* GameObject::place(std::unique_ptr<GameObject> object, Transform* parent) {
    GameObject* raw = object.get();
    if (parent) {
        parent->game_object().adopt(std::move(object), -1);
    } else {
        Scene& scene = scenes().active();
        scene.adopt_root(std::move(object));
        raw->set_scene_recursive(&scene);
    }
    raw->refresh_hierarchy();
    return raw;
}

std::unique_ptr<GameObject> GameObject::create_detached(std::string name) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(name)));
}

void GameObject::set_active(bool active) {
    if (_active_self == active) return;
    _active_self = active;
    refresh_hierarchy();
}

Component* GameObject::attach(std::unique_ptr<Component> component, ComponentCloner cloner) {
    Component* raw = component.get();
    raw->_game_object = this;
    _components.push_back(std::move(component));
    _cloners.push_back(cloner);
    raw->refresh_live_state();
    return raw;
}

void GameObject::adopt(std::unique_ptr<GameObject> child, int index) {
    GameObject* raw = child.get();
    raw->_parent = this;
    if (index < 0 || index > static_cast<int>(_children.size()))
        _children.push_back(std::move(child));
    else
        _children.insert(_children.begin() + index, std::move(child));
    raw->set_scene_recursive(_scene);
}

std::unique_ptr<GameObject> GameObject::release_child(GameObject* child) {
    for (auto it = _children.begin(); it != _children.end(); ++it)
        if (it->get() == child) {
            std::unique_ptr<GameObject> owned = std::move(*it);
            _children.erase(it);
            owned->_parent = nullptr;
            return owned;
        }
    return nullptr;
}

void GameObject::set_scene_recursive(Scene* scene) {
    _scene = scene;
    for (auto& child : _children) child->set_scene_recursive(scene);
}

std::vector<Handle> GameObject::component_handles() const {
    std::vector<Handle> out;
    out.reserve(_components.size());
    for (const auto& c : _components) out.push_back(c->handle());
    return out;
}

std::vector<Handle> GameObject::child_handles() const {
    std::vector<Handle> out;
    out.reserve(_children.size());
    for (const auto& child : _children) out.push_back(child->handle());
    return out;
}

Component* GameObject::own_component(Handle handle) const {
    auto* c = static_cast<Component*>(ObjectTable::lookup(handle));
    return c && c->_game_object == this ? c : nullptr;
}

GameObject* GameObject::own_child(Handle handle) const {
    auto* child = static_cast<GameObject*>(ObjectTable::lookup(handle));
    return child && child->_parent == this ? child : nullptr;
}

void GameObject::refresh_hierarchy() {
    const bool now = _scene && _active_self && !destroy_requested() && (!_parent || _parent->_active_in_hierarchy);
    if (now == _active_in_hierarchy) return;
    _active_in_hierarchy = now;
    // Hooks may add or free components and children, even this object: walk a snapshot of handles and
    // visit what is still here.
    const Handle self = handle();
    for (Handle h : component_handles()) {
        if (Component* c = own_component(h)) c->refresh_live_state();
        if (!ObjectTable::lookup(self)) return;
    }
    for (Handle h : child_handles()) {
        if (GameObject* child = own_child(h)) child->refresh_hierarchy();
        if (!ObjectTable::lookup(self)) return;
    }
}

void GameObject::run_destroy_hooks() {
    // A hook may free other objects at once (never this one: see Destroyer::free_now).
    _tearing_down = true;
    for (Handle h : component_handles())
        if (Component* c = own_component(h)) c->run_destroy();
    for (Handle h : child_handles())
        if (GameObject* child = own_child(h)) child->run_destroy_hooks();
    _active_in_hierarchy = false;
}

void GameObject::remove_component(Component* component) {
    for (size_t i = 0; i < _components.size(); ++i)
        if (_components[i].get() == component) {
            auto owned = std::move(_components[i]);
            _components.erase(_components.begin() + static_cast<long>(i));
            _cloners.erase(_cloners.begin() + static_cast<long>(i));
            return;
        }
}

void GameObject::for_each_in_tree(const std::function<void(GameObject&)>& visit) {
    visit(*this);
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->for_each_in_tree(visit);
}

}  // namespace engine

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
        raw->refresh_hierarchy();
    }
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
    raw->refresh_hierarchy();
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

void GameObject::refresh_hierarchy() {
    const bool now = _scene && _active_self && !destroy_requested() && (!_parent || _parent->_active_in_hierarchy);
    if (now == _active_in_hierarchy) return;
    _active_in_hierarchy = now;
    // Hooks may add or destroy components and children: walk by index and by handle.
    for (size_t i = 0; i < _components.size(); ++i) {
        Handle h = _components[i]->handle();
        _components[i]->refresh_live_state();
        if (ObjectTable::lookup(h) == nullptr) break;
    }
    std::vector<Handle> kids;
    kids.reserve(_children.size());
    for (auto& child : _children) kids.push_back(child->handle());
    for (Handle h : kids)
        if (auto* child = static_cast<GameObject*>(ObjectTable::lookup(h)); child && child->_parent == this)
            child->refresh_hierarchy();
}

void GameObject::run_destroy_hooks() {
    for (size_t i = 0; i < _components.size(); ++i) _components[i]->run_destroy();
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->run_destroy_hooks();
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

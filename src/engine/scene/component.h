#pragma once
// Components: behaviour and data attached to a scene object, with lifecycle hooks.
//
// Hooks run only for objects that live in a scene (templates are inert):
//   awake       once, the first time the object is active in the hierarchy
//   on_enable   each time the component becomes enabled and active
//   start       once, before the component's first update
//   update / late_update / fixed_update   every frame (fixed: every fixed-rate step) while enabled and active
//   on_disable  each time it stops being enabled and active
//   on_destroy  once when freed, if awake ran
#include <string>

#include "engine/scene/object.h"

namespace engine {

class GameObject;
class Transform;
class CloneMap;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    GameObject& game_object() const { return *_game_object; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return _enabled; }
    void set_enabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy of a scene, and not being destroyed.
    bool is_active_and_enabled() const { return _live_enabled; }

    // Rebinds references into a copied tree. Components holding Ref fields override it and call
    // map.remap(field) for each; the default holds none.
    virtual void remap(const CloneMap& map);

protected:
    virtual void awake() {}
    virtual void on_enable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void late_update() {}
    virtual void fixed_update() {}
    virtual void on_disable() {}
    virtual void on_destroy() {}

private:
    friend class GameObject;
    friend class ComponentRunner;
    friend class Destroyer;
    friend class Cloner;

    // Brings the live state in line with enabled && object active; fires awake/on_enable/on_disable.
    void refresh_live_state();
    void run_destroy();

    GameObject* _game_object = nullptr;
    bool _enabled = true;
    bool _live_enabled = false;
    bool _awoken = false;
    bool _started = false;
    bool _registered = false;  // in the runner's list
};

}  // namespace engine

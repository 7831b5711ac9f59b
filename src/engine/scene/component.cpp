#include "engine/scene/component.h"

#include "engine/scene/component_runner.h"
#include "engine/scene/game_object.h"

namespace engine {

Component::Component(const Component& other) : Object(other), _enabled(other._enabled) {}

Transform& Component::transform() const { return _game_object->transform(); }

const std::string& Component::name() const { return _game_object->name(); }

void Component::set_enabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    refresh_live_state();
}

void Component::remap(const CloneMap&) {}

void Component::refresh_live_state() {
    const bool should = _enabled && _game_object && _game_object->active_in_hierarchy() && !destroy_requested();
    if (should == _live_enabled) return;
    if (should) {
        if (!_awoken) {
            _awoken = true;
            const Handle self = handle();
            awake();
            // awake may have freed this component, or switched it or its object off again
            if (!ObjectTable::lookup(self)) return;
            if (!(_enabled && _game_object->active_in_hierarchy() && !destroy_requested())) return;
            if (_live_enabled) return;
        }
        _live_enabled = true;
        if (!_registered) {
            _registered = true;
            component_runner().add(*this);
        }
        on_enable();
    } else {
        _live_enabled = false;
        on_disable();
    }
}

void Component::run_destroy() {
    if (_live_enabled) {
        _live_enabled = false;
        on_disable();
    }
    if (_awoken) {
        _awoken = false;
        on_destroy();
    }
}

}  // namespace engine

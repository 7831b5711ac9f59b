#include "dental/auto_lock_behaviour.h"

#include "engine/core/clock.h"
#include "engine/platform/platform.h"

void AutoLockBehaviour::reset_auto_lock() {
    _last_interaction_time = engine::clock().time();
    if (!_sleep_disabled) {
        engine::platform().set_keep_screen_awake(true);
        _sleep_disabled = true;
    }
}

void AutoLockBehaviour::restore_to_system() {
    _sleep_disabled = false;
    engine::platform().set_keep_screen_awake(false);
}

float AutoLockBehaviour::inactivity_time() const {
    return static_cast<float>(engine::clock().time() - _last_interaction_time);
}

void AutoLockBehaviour::on_enable() { reset_auto_lock(); }

void AutoLockBehaviour::on_disable() { restore_to_system(); }

void AutoLockBehaviour::update() {
    if (_sleep_disabled && inactivity_time() >= auto_lock_seconds) {
        engine::platform().set_keep_screen_awake(false);
        _sleep_disabled = false;
    }
}

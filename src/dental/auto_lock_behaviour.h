#pragma once
// AutoLockBehaviour: keeps the screen awake while the child plays, and lets it sleep again after
// auto_lock_seconds without a touch. Also the clock of the time since the last touch.
#include "framework/core/singleton.h"

class AutoLockBehaviour : public Vesper::SSingleton<AutoLockBehaviour> {
public:
    // Seconds without a touch after which the screen may sleep again.
    float auto_lock_seconds = 60.0f;

    // A touch: restarts the inactivity clock and forbids sleeping if the screen may still sleep.
    void reset_auto_lock();
    // Gives the screen's sleep setting back to the system.
    void restore_to_system();
    // Seconds of game time since the last touch.
    float inactivity_time() const;
    bool sleep_disabled() const { return _sleep_disabled; }

protected:
    void on_enable() override;
    void on_disable() override;
    void update() override;

private:
    double _last_interaction_time = 0.0;
    bool _sleep_disabled = false;
};

#pragma once
// HallwayHint: when the child has not touched the hallway for a while, the swipe hand comes back and a
// finger taps the waiting animal nearest the middle of the view once, so the child sees that the animals
// are what to tap. Nothing counts or shows while a dialog, panel, transition or camera move is on.
#include <cstdint>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/transform.h"

class WaitingPatient;

class HallwayHint : public engine::Component {
public:
    static constexpr float IDLE_SECONDS = 8.0f;
    // The finger comes down onto the animal, presses and lifts.
    static constexpr float TAP_MOVE_SECONDS = 0.45f;
    static constexpr float TAP_SECONDS = 1.0f;

    // The finger sprite (world space, tip at its pivot); hidden while idle.
    engine::Ref<engine::Transform> tap_finger;

    // The animal the last hint tapped, while it is still there.
    WaitingPatient* tapped() const;
    // Seconds without a touch counted so far.
    float idle_time() const { return _idle; }

    void remap(const engine::CloneMap& map) override;

protected:
    void update() override;

private:
    void show();
    void hide_finger();

    float _idle = 0.0f;
    engine::Ref<WaitingPatient> _tapped;
    int32_t _tap_tween_id = -1;
};

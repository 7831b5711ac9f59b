#pragma once
// The gesture layer: turns pointers from the input sources into fingers and finger events.
//
// Each frame, at the frame loop's Input stage: the sources feed their pointers, then the layer raises
//   finger-down  for each finger that went down this frame,
//   finger-set   for every finger still touching (every frame, including its first),
//   finger-up    for each finger that lifted, followed by
//   finger-tap   when it lifted within TAP_SECONDS of going down, having moved at most TAP_TRAVEL
//                density-independent pixels from where it started.
// A Finger& handed to an event describes the finger for that call; to follow a press past it, keep its
// id and look it up with find().
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/subscribers.h"
#include "engine/input/finger.h"
#include "engine/input/pointer_input.h"

namespace engine {

class Fingers final : public PointerInput {
public:
    static constexpr float TAP_SECONDS = 0.25f;
    static constexpr float TAP_TRAVEL = 10.0f;

    using Event = Subscribers<const Finger&>;
    // Subscribe with add(), which returns the token for remove(); removing during an event is safe.
    Event& on_finger_down() { return _down; }
    Event& on_finger_set() { return _set; }
    Event& on_finger_up() { return _up; }
    Event& on_finger_tap() { return _tap; }

    // The fingers touching the screen, by index, as they are now (copies: they do not follow later frames).
    std::vector<Finger> touching() const { return get_fingers(false); }
    // The same, without those that went down over the interface when `ignore_started_over_interface`.
    std::vector<Finger> get_fingers(bool ignore_started_over_interface) const;
    // The finger of press `id` while it touches; nullptr once it has lifted. Valid for the call only.
    const Finger* find(FingerId id) const;

    // The mean of the fingers' movement this frame: in pixels, in density-independent pixels, and in
    // world units on the plane `distance` in front of `camera` (the main camera when nullptr). Zero for none.
    static Vec2 screen_delta(const std::vector<Finger>& fingers);
    static Vec2 scaled_delta(const std::vector<Finger>& fingers);
    static Vec3 world_delta(const std::vector<Finger>& fingers, float distance, const Camera* camera = nullptr);

    // Decides at finger-down whether an engine screen point is over the interface (installed by the
    // interface layer with its first canvas; a reset removes it). Without one nothing is over the interface.
    void set_interface_test(std::function<bool(Vec2)> test) { _interface_test = std::move(test); }

    // Sources are fed in the order they were added; remove a source before it goes away.
    void add_source(PointerSource& source);
    void remove_source(PointerSource& source);

    // PointerInput: queued, then applied in order at the next Input stage.
    void press(int pointer_id, Vec2 top_left_pixels) override;
    void move(int pointer_id, Vec2 top_left_pixels) override;
    void release(int pointer_id, Vec2 top_left_pixels) override;

    // Feeds the sources, applies the queued pointers and raises the events (the Input stage).
    void process_frame();

private:
    enum class Kind { Press, Move, Release };
    struct PointerEvent {
        Kind kind;
        int pointer_id;
        Vec2 position;
    };
    struct Slot {
        Finger finger;
        double down_time = 0.0;
        double last_tap_time = -1.0;
        Vec2 last_tap_position;
        bool lifting = false;
    };
    friend Fingers& fingers();
    Fingers();
    void reset();
    Slot* touching_slot(int pointer_id);
    Slot& free_slot();
    void moved(Finger& finger, Vec2 position);

    std::vector<std::unique_ptr<Slot>> _slots;  // slot i holds finger index i
    std::vector<Finger*> _touching;
    std::vector<PointerEvent> _queue;
    std::vector<PointerSource*> _sources;
    uint64_t _last_press = 0;  // never reset, so an id kept across a reset names no new press
    std::function<bool(Vec2)> _interface_test;
    Event _down, _set, _up, _tap;
};

// The process-wide gesture layer; made on first use, when it hooks itself into the frame loop.
Fingers& fingers();

}  // namespace engine

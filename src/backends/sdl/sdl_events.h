#pragma once
// SDL's event queue, read once a frame: touches and the left mouse button become the gesture layer's
// pointers, keys become the engine's key events, and window events are reported to the main loop.
//
// Touch positions are scaled to the drawable (on high-DPI screens the engine's screen is the drawable,
// not the window); the mouse is pointer 0 and each touch finger gets its own id from 1 on. SDL's
// synthetic mouse-from-touch and touch-from-mouse events are dropped, so no press counts twice. On a
// desktop F11 toggles fullscreen and Escape leaves it.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/input/key_source.h"
#include "engine/input/pointer_input.h"
#include "engine/math/vector.h"

namespace backends {

class SdlDisplay;

class SdlEvents final : public engine::PointerSource, public engine::KeySource {
public:
    struct Report {
        bool quit = false;
        bool audio_device_lost = false;
    };

    explicit SdlEvents(SdlDisplay& display) : _display(display) {}

    // Reads every waiting event.
    Report pump();
    // Blocks until an event arrives or `timeout_ms` pass (for a hidden window), then pumps.
    Report wait(int timeout_ms);
    // Hidden or minimised: the main loop stops stepping and drawing.
    bool hidden() const { return _hidden; }

    void feed(engine::PointerInput& input) override;
    void poll(std::vector<engine::KeyEvent>& events) override;

private:
    enum class Kind { Press, Move, Release };
    struct Pointer {
        Kind kind;
        int id;
        engine::Vec2 position;
    };
    void handle(const void* sdl_event, Report& report);
    engine::Vec2 window_to_drawable(int x, int y) const;
    int touch_id(int64_t finger, bool create);

    SdlDisplay& _display;
    std::vector<Pointer> _pointers;
    std::vector<engine::KeyEvent> _keys;
    std::map<int64_t, int> _touch_ids;
    bool _hidden = false;
    bool _mouse_down = false;
};

}  // namespace backends

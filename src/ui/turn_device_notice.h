#pragma once
// TurnDeviceNotice: while the screen is held upright (taller than wide) the game stands still and a
// full-screen picture asks for the device to be turned; turned back, the picture goes and the game goes
// on. Its object carries the full-screen backdrop (which also takes every touch while shown); `picture`
// is the drawing on it.
#include "engine/scene/clone_map.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"

class TurnDeviceNotice : public engine::Component {
public:
    engine::Ref<engine::GameObject> picture;

    // Whether the notice shows now.
    bool showing() const { return _showing; }
    // Follows the screen's shape at once (each frame does it too).
    void follow_screen();

    void remap(const engine::CloneMap& map) override { map.remap(picture); }

protected:
    void on_enable() override { follow_screen(); }
    void update() override { follow_screen(); }

private:
    void show(bool shown);

    bool _showing = false;
    // Whether the notice paused the game, so turning back resumes only a pause of its own.
    bool _paused_game = false;
};

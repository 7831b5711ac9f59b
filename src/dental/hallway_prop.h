#pragma once
// HallwayProp: a thing in the hallway (a plant, a heap of balls) that answers a tap with a little wiggle
// and a sound. It changes nothing in the game.
#include "engine/scene/component.h"

class HallwayProp : public engine::Component {
public:
    // Starts the wiggle tween named "wiggle" on the object and plays the sound, unless it is wiggling.
    void wiggle();
    // Whether the wiggle is running.
    bool wiggling() const;
};

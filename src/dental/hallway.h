#pragma once
// Hallway: the waiting room block: the surgery door in its two states and one spot per waiting animal.
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"
#include "framework/core/sserializable.h"

class Hallway : public Vesper::SSerializable {
public:
    engine::Ref<engine::GameObject> door_closed;
    engine::Ref<engine::GameObject> door_open;
    // One spot per waiting animal, in filling order.
    std::vector<engine::Ref<engine::Transform>> character_placements;

    // Shows the open door exactly when `value`, the closed one exactly when not.
    void open_door(bool value);

    void remap(const engine::CloneMap& map) override;
};

#include "dental/hallway.h"

#include "engine/scene/clone_map.h"

void Hallway::open_door(bool value) {
    if (door_open) door_open->set_active(value);
    if (door_closed) door_closed->set_active(!value);
}

void Hallway::remap(const engine::CloneMap& map) {
    map.remap(door_closed);
    map.remap(door_open);
    map.remap(character_placements);
}

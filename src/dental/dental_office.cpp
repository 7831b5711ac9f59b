#include "dental/dental_office.h"

#include "engine/scene/clone_map.h"

void DentalOffice::reset() {
    if (!chair || !chair_start_placement) return;
    chair->set_local_position(chair_start_placement->local_position());
    chair->set_local_rotation(chair_start_placement->local_rotation());
    chair->set_local_scale(chair_start_placement->local_scale());
}

void DentalOffice::remap(const engine::CloneMap& map) {
    map.remap(chair);
    map.remap(start_placement);
    map.remap(treat_placement);
    map.remap(hare_girl_treat_placement);
    map.remap(chair_start_placement);
    map.remap(chair_treat_placement);
}

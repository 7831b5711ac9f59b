#include "ui/loading_cover.h"

#include "engine/scene/game_object.h"
#include "world/s.h"

void LoadingCover::update() {
    if (Vesper::World::S::region_ready()) game_object().set_active(false);
}

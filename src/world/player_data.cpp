#include "world/player_data.h"

#include "engine/core/record_codec.h"

template struct engine::RecordJson<Vesper::World::PlayerData>;
template struct engine::RecordJson<Vesper::World::PlayerStatsData>;

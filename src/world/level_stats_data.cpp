#include "world/level_stats_data.h"

#include "engine/core/record_codec.h"

template struct engine::RecordJson<Vesper::World::LevelStatsData>;

// The JSON reading and writing of the game's records (world, dental, presentation and interface), compiled
// once here for every user of them.
#include "dental/game_params.h"
#include "dental/game_prefabs.h"
#include "engine/core/record_codec.h"
#include "presentation/utils/min_max.h"
#include "ui/outside_links.h"
#include "world/level_data.h"
#include "world/level_regions.h"
#include "world/level_stats_data.h"
#include "world/player_data.h"
#include "world/player_prefs.h"
#include "world/treatment_sequence_data.h"

template struct engine::RecordJson<GameParams>;
template struct engine::RecordJson<GamePrefabs>;
template struct engine::RecordJson<MinMax>;
template struct engine::RecordJson<OutsideLinks>;
template struct engine::RecordJson<Vesper::World::LevelData>;
template struct engine::RecordJson<Vesper::World::LevelRegionData>;
template struct engine::RecordJson<Vesper::World::LevelStatsData>;
template struct engine::RecordJson<Vesper::World::PlayerData>;
template struct engine::RecordJson<Vesper::World::PlayerPrefs>;
template struct engine::RecordJson<Vesper::World::PlayerStatsData>;
template struct engine::RecordJson<Vesper::World::TreatmentSequenceData>;

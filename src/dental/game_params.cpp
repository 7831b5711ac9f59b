#include "dental/game_params.h"

#include "engine/core/record_codec.h"

template struct engine::RecordJson<GameParams>;

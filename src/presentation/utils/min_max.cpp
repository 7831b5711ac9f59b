#include "presentation/utils/min_max.h"

#include "engine/core/record_codec.h"

template struct engine::RecordJson<MinMax>;

#include "framework/ids/slevel_id_list.h"

#include "engine/core/record_codec.h"

template struct engine::RecordJson<Vesper::SLevelIdList>;

#include "framework/core/smeta_base.h"

#include "engine/core/record_codec.h"

template struct engine::RecordJson<Vesper::SMetaBase>;

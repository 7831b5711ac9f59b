#include "framework/core/sversion.h"

#include "engine/core/record_codec.h"

template struct engine::RecordJson<Vesper::SVersion>;

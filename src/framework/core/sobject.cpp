#include "framework/core/sobject.h"

#include "engine/core/record_codec.h"

template struct engine::RecordJson<Vesper::SObject>;

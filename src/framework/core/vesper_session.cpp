#include "framework/core/vesper_session.h"

#include "engine/core/record_codec.h"

template struct engine::RecordJson<Vesper::VesperSession>;

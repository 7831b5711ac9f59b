#include "framework/timeline/stimeline_record.h"

#include "engine/core/record_codec.h"

template struct engine::RecordJson<Vesper::STimelineRecord>;

#include "framework/camera/scamera_view_data.h"

#include "engine/core/record_codec.h"

template struct engine::RecordJson<Vesper::SCameraViewDataWrapper>;

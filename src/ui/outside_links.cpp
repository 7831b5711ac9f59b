#include "ui/outside_links.h"

#include "engine/core/record_codec.h"

template struct engine::RecordJson<OutsideLinks>;

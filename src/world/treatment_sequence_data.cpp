#include "world/treatment_sequence_data.h"

#include "engine/core/record_codec.h"

template struct engine::RecordJson<Vesper::World::TreatmentSequenceData>;

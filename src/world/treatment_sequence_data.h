#pragma once
// A parsed treatment procedure: the ordered tool steps the treatment walks through, split into groups by
// "next" steps.
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/record.h"

namespace Vesper::World {

// One step: a tool name (or "next", which ends a group) and the tooth numbers it treats, counted from 1
// into the patient's teeth, in the written order; empty for a step without teeth.
struct TreatmentToolData {
    std::string tool_name;
    std::vector<int32_t> tooth_indices;

    bool operator==(const TreatmentToolData&) const = default;

    static constexpr auto fields() {
        return std::tuple{engine::field("tool_name", &TreatmentToolData::tool_name),
                          engine::field("tooth_indices", &TreatmentToolData::tooth_indices)};
    }
};

// The whole procedure of one patient, step by step.
struct TreatmentSequenceData {
    std::vector<TreatmentToolData> tool_sequence;

    bool operator==(const TreatmentSequenceData&) const = default;

    static constexpr auto fields() {
        return std::tuple{engine::field("tool_sequence", &TreatmentSequenceData::tool_sequence)};
    }
};

}  // namespace Vesper::World

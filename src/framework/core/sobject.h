#pragma once
// SObject: a stored record that carries its own id (the base of the level record).
#include <cstdint>
#include <tuple>

#include "engine/core/record.h"

namespace Vesper {

class SObject {
public:
    virtual ~SObject() = default;

    uint32_t id = 0;

    static constexpr auto fields() { return std::tuple{engine::field("id", &SObject::id)}; }
};

}  // namespace Vesper

#pragma once
// SIdGen: fresh random object ids.
#include <cstdint>

namespace Vesper {

class SIdGen {
public:
    // A uniformly random 32-bit id: 128 random bits from engine::random() folded to 32. Ids are not checked
    // against those in use; a collision is treated as impossible.
    static uint32_t get_id();
};

}  // namespace Vesper

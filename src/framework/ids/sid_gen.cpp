#include "framework/ids/sid_gen.h"

#include "engine/core/random.h"

namespace Vesper {

uint32_t SIdGen::get_id() {
    engine::Random& r = engine::random();
    const uint64_t high = r.next_u64();
    const uint64_t low = r.next_u64();
    const uint64_t folded = high ^ low;
    return static_cast<uint32_t>(folded >> 32) ^ static_cast<uint32_t>(folded);
}

}  // namespace Vesper

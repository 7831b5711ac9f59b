#pragma once
// SContextSystem: contextual command ids, a name hash combined with a world context id.
#include <cstdint>

namespace Vesper {

class SContextSystem {
public:
    // `id` times the session's world id, wrapping modulo 2^32.
    static uint32_t c(uint32_t id);
    // `id` times `context_id`, wrapping modulo 2^32.
    static constexpr uint32_t c(uint32_t id, uint32_t context_id) { return id * context_id; }
};

}  // namespace Vesper

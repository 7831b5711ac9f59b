#include "framework/ids/xxhash.h"

#include <stdexcept>
#include <string>

namespace Vesper {

uint32_t XXHash::calculate(const uint8_t* buf, size_t len, uint32_t seed) {
    // An empty input may come with no buffer at all; never form an offset from a null pointer.
    if (len == 0) buf = reinterpret_cast<const uint8_t*>("");
    return detail::xxh32(buf, len, seed);
}

uint32_t XXHash::calculate(std::span<const uint8_t> buf, size_t len, uint32_t seed) {
    if (len > buf.size())
        throw std::invalid_argument("XXHash::calculate: length " + std::to_string(len) + " exceeds the " +
                                    std::to_string(buf.size()) + "-byte buffer");
    return calculate(buf.data(), len, seed);
}

}  // namespace Vesper

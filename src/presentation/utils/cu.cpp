#include "presentation/utils/cu.h"

#include "framework/ids/xxhash.h"

uint32_t CU::hash(std::string_view s) {
    return Vesper::XXHash::calculate(reinterpret_cast<const uint8_t*>(s.data()), s.size(), 0);
}

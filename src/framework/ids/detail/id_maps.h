#pragma once
// Internal: IdSystem's maps, owned by the framework context.
#include <cstdint>
#include <unordered_map>

#include "engine/scene/handle.h"

namespace Vesper {
class SSerializable;
}

namespace Vesper::detail {

struct IdMaps {
    std::unordered_map<uint32_t, engine::Ref<SSerializable>> ids;
    std::unordered_map<uint32_t, uint32_t> name_hash_to_id;
    std::unordered_map<uint32_t, uint32_t> id_to_name_hash;
};

}  // namespace Vesper::detail

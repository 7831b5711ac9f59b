#pragma once
// SLevelIdList: the world's ordered list of level ids, stored in table "data" of the world database.
#include <cstdint>

#include "framework/ids/sid_list.h"
#include "framework/ids/xxhash.h"

namespace Vesper {

class SLevelIdList : public SIdList {
public:
    static constexpr uint32_t ID = XXHash::of("SLevelIdList");
};

}  // namespace Vesper

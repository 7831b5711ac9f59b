#pragma once
// FogInterface: what the registry keeps for each id registered through a registering SFog::add: how to
// drop the slot's entry for that id, and how to read it.
#include <any>
#include <cstdint>
#include <functional>

namespace Vesper {

// Drops the slot's entry for `data_id` (a single-instance slot clears its instance whatever the id).
using RemoveData = std::function<void(uint32_t data_id)>;
// Gives back the slot's object for `data_id`: the instance of a single-instance slot, nothing for a map slot.
using QueryData = std::function<void(uint32_t data_id, std::any& data)>;

struct FogInterface {
    RemoveData remove;
    QueryData query;
};

}  // namespace Vesper

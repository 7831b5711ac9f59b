#pragma once
// VesperSession: the framework's session row (table "session" of the framework file).
#include <cstdint>
#include <tuple>

#include "engine/core/record.h"
#include "framework/ids/xxhash.h"

namespace Vesper {

class VesperSession {
public:
    static constexpr uint32_t ID = XXHash::of("VesperSession");

    // Id of the player's SMetaBase record in table "meta" of the framework file.
    uint32_t player_id = 0;
    // The world context by which contextual command ids are formed (GameWorld::CONTEXT_ID for this game).
    uint32_t world_id = 0;

    static constexpr auto fields() {
        return std::tuple{engine::field("player_id", &VesperSession::player_id),
                          engine::field("world_id", &VesperSession::world_id)};
    }
};

}  // namespace Vesper

#pragma once
// Reading a player record out of table "state" so that no good field is ever lost to a bad one: each field
// is read on its own, and a row with a field of the wrong kind, a number the field cannot hold or a
// negative counter is first copied aside whole (a file beside the database), then saved back with only
// those fields at their defaults.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/record.h"
#include "framework/store/sdb.h"

namespace Vesper::World {

namespace detail {
// Copies `raw`, row `id` of table "state", to a new file beside the state database and logs one line naming
// `refused`. Returns false (logged) when it could not be written.
bool keep_row_aside(uint32_t id, const std::string& raw, const std::vector<std::string>& refused);
}  // namespace detail

// Row T::ID of table "state" of `db` as a record. A missing row gives the defaults. Records with counters
// say which are negative through `void drop_negative(std::vector<std::string>& refused)`.
template <engine::Record T>
std::shared_ptr<T> read_player_record(SDB& db) {
    constexpr const char* STATE_TABLE = "state";
    auto record = std::make_shared<T>();
    std::string raw;
    if (!db.deserialize_json(STATE_TABLE, T::ID, raw) || raw.empty()) return record;
    std::vector<std::string> refused;
    if (!engine::RecordJson<T>::read_fields(raw, *record, refused)) {
        *record = T{};
        refused.emplace_back("the whole row");
    }
    if constexpr (requires { record->drop_negative(refused); }) record->drop_negative(refused);
    if (refused.empty()) return record;
    // Saved back only once the row it replaces is kept.
    if (detail::keep_row_aside(T::ID, raw, refused)) db.serialize(STATE_TABLE, T::ID, *record);
    return record;
}

}  // namespace Vesper::World

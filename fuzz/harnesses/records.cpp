// Stored records on any bytes: the rows of the three databases and the data assets, read as the game reads
// them (text that is no JSON object changes nothing). A record that was read must write out as JSON that
// reads back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "dental/game_params.h"
#include "dental/game_prefabs.h"
#include "engine/core/record.h"
#include "framework/camera/scamera_view_data.h"
#include "framework/core/smeta_base.h"
#include "framework/core/vesper_session.h"
#include "framework/ids/slevel_id_list.h"
#include "framework/store/sdb_migration_info.h"
#include "framework/timeline/stimeline.h"
#include "support/fuzz_support.h"
#include "ui/outside_links.h"
#include "world/player_data.h"
#include "world/player_prefs.h"

namespace {

template <engine::Record T>
void read_and_write(std::string_view text) {
    T record{};
    if (!engine::record_from_json(text, record)) return;
    const std::string written = engine::record_to_json(record, true);
    T again{};
    if (!engine::record_from_json(written, again)) fuzz_support::fail("a record's own JSON does not read back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (fuzz_support::silence_logs(), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    read_and_write<Vesper::VesperSession>(text);
    read_and_write<Vesper::SMetaBase>(text);
    read_and_write<Vesper::SDBMigrationInfo>(text);
    read_and_write<Vesper::SLevelIdList>(text);
    read_and_write<Vesper::SCameraViewDataWrapper>(text);
    read_and_write<Vesper::STimeline>(text);
    read_and_write<Vesper::World::PlayerData>(text);
    read_and_write<Vesper::World::PlayerStatsData>(text);
    read_and_write<Vesper::World::PlayerPrefs>(text);
    read_and_write<GameParams>(text);
    read_and_write<GamePrefabs>(text);
    read_and_write<OutsideLinks>(text);
    return 0;
}

// The ids stored in the databases and used as registry keys are part of the data format.
#include <gtest/gtest.h>

#include <cstdint>

#include "framework/core/sversion.h"
#include "framework/core/vesper_session.h"
#include "framework/ids/slevel_id_list.h"
#include "presentation/utils/cu.h"
#include "world/game_world.h"
#include "world/level_stats_data.h"
#include "world/player_data.h"

namespace {

TEST(WellKnownIds, NameHashesHaveTheirPublishedValues) {
    struct Case {
        const char* name;
        uint32_t hash;
    };
    const Case cases[] = {
        {"SVersion", 349608295u},    {"SLevelIdList", 2464405030u},        {"PlayerStatsData", 2319487776u},
        {"PlayerPrefs", 194997738u}, {"LEVEL_LOAD_CHAIN_ID", 2977359246u}, {"is_likely", 3322361497u},
        {"next_frame", 1975021212u},
    };
    for (const Case& c : cases) EXPECT_EQ(CU::hash(c.name), c.hash) << c.name;
}

TEST(WellKnownIds, RecordIdsAreTheirClassNameHashOrTheirFixedNumber) {
    using namespace Vesper;
    EXPECT_EQ(SVersion::ID, 349608295u);
    EXPECT_EQ(SLevelIdList::ID, 2464405030u);
    EXPECT_EQ(VesperSession::ID, CU::hash("VesperSession"));
    EXPECT_EQ(World::PlayerStatsData::ID, 2319487776u);
    EXPECT_EQ(World::PlayerData::ID, 1490509291u);
    EXPECT_EQ(World::LevelStatsData::ID, 2040130054u);
    EXPECT_EQ(World::GameWorld::CONTEXT_ID, 1816586497u);
}

}  // namespace

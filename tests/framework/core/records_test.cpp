// The stored framework records: their JSON text is the data format of the databases.
#include <gtest/gtest.h>

#include "engine/core/record.h"
#include "framework/core/smeta_base.h"
#include "framework/core/sobject.h"
#include "framework/core/sversion.h"
#include "framework/core/vesper_session.h"

using namespace Vesper;

namespace {

TEST(FrameworkRecords, JsonGoldenText) {
    VesperSession session;
    session.player_id = 3000000000u;
    session.world_id = 1816586497u;
    EXPECT_EQ(engine::record_to_json(session, true),
              "{\n    \"player_id\": 3000000000,\n    \"world_id\": 1816586497\n}");
    SVersion version;
    version.version = -2;
    version.version_str = "1.10";
    EXPECT_EQ(engine::record_to_json(version, false), R"({"version":-2,"version_str":"1.10"})");
    EXPECT_EQ(engine::record_to_json(SMetaBase{}, false), R"({"name":""})");
    EXPECT_EQ(engine::record_to_json(SObject{}, false), R"({"id":0})");
}

TEST(FrameworkRecords, ReadingOverwritesOnlyThePresentMembers) {
    VesperSession session;
    session.player_id = 5;
    session.world_id = 6;
    ASSERT_TRUE(engine::record_from_json(R"({"world_id": 1816586497})", session));
    EXPECT_EQ(session.player_id, 5u);
    EXPECT_EQ(session.world_id, 1816586497u);
    EXPECT_TRUE(engine::record_from_json("{}", session));
    EXPECT_FALSE(engine::record_from_json("", session));
    EXPECT_EQ(session.player_id, 5u);
    EXPECT_EQ(session.world_id, 1816586497u);
}

}  // namespace

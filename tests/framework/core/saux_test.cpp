#include "framework/core/saux.h"
#include "engine/core/record_codec.h"

#include <gtest/gtest.h>

#include <string>

#include "common/test_contexts.h"
#include "world/s.h"

namespace {

struct Session {
    uint32_t player_id = 0;
    uint32_t world_id = 0;
    static constexpr auto fields() {
        return std::tuple{engine::field("player_id", &Session::player_id),
                          engine::field("world_id", &Session::world_id)};
    }
};

struct Extended : Session {
    std::string name = "n";
    static constexpr auto fields() {
        return std::tuple_cat(Session::fields(), std::tuple{engine::field("name", &Extended::name)});
    }
};

TEST(SAuxTest, ToJsonFollowsThePrettyPrintFlagUnlessToldOtherwise) {
    const testing_support::TestContexts contexts;
    Extended record;
    record.player_id = 4294967295u;
    record.world_id = 1816586497u;
    const std::string pretty =
        "{\n    \"player_id\": 4294967295,\n    \"world_id\": 1816586497,\n    \"name\": \"n\"\n}";
    const std::string compact = R"({"player_id":4294967295,"world_id":1816586497,"name":"n"})";
    ASSERT_TRUE(Vesper::World::S::pretty_print());
    EXPECT_EQ(Vesper::SAux::to_json(record), pretty);
    Vesper::World::S::pretty_print() = false;
    EXPECT_EQ(Vesper::SAux::to_json(record), compact);
    EXPECT_EQ(Vesper::SAux::to_json(record, true), pretty);
    Vesper::World::S::pretty_print() = true;
    EXPECT_EQ(Vesper::SAux::to_json(record, false), compact);
}

TEST(SAuxTest, FromJsonOverwriteChangesOnlyTheMembersPresent) {
    const std::pair<const char*, Session> cases[] = {
        {"", {1, 2}},
        {"{}", {1, 2}},
        {R"({"world_id": 1816586497})", {1, 1816586497u}},
        {R"({"player_id": 9, "unknown": true})", {9, 2}},
    };
    for (const auto& [json, expected] : cases) {
        SCOPED_TRACE(json);
        Session session{1, 2};
        Vesper::SAux::from_json_overwrite(json, session);
        EXPECT_EQ(session.player_id, expected.player_id);
        EXPECT_EQ(session.world_id, expected.world_id);
    }
}

}  // namespace

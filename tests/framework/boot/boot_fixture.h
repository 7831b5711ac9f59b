#pragma once
// A package with the three databases the framework boots from, built from JSON sources, and the game world
// registered with the framework as the game's start-up does.
#include <string>

#include "engine/scene/frame_loop.h"
#include "framework/store/sdb.h"
#include "framework/store/store_fixture.h"
#include "world/game_world.h"
#include "world/player_data.h"
#include "world/world_registration.h"

namespace testing_support {

class BootTest : public StoreTest {
protected:
    static constexpr uint32_t PLAYER_META_ID = 77;

    void SetUp() override {
        StoreTest::SetUp();
        Vesper::World::WorldRegistration::register_with_framework();
        package_vesper(R"({"player_id": 77, "world_id": 1816586497})");
        write_table("game_world", "meta", R"([{"id": 1443428288, "json": {"version": "0.0.1", "migrate": true}}])");
        write_table("game_world", "data", R"([{"id": "SLevelIdList", "json": {"items": ["level_1", "level_2"]}}])");
        build("game_world");
        package_state("[]");
    }

    // A new start of the game's process: the framework's state gone, the world registered again.
    static void restart_process() {
        engine::frame_loop().reset();
        Vesper::World::WorldRegistration::register_with_framework();
    }

    // The framework file with `session` as its session row ("" for none) and the player's meta row.
    void package_vesper(const std::string& session) const {
        write_table("vesper", "session",
                    session.empty() ? "[]" : R"([{"id": "VesperSession", "json": )" + session + "}]");
        write_table("vesper", "meta", R"([{"id": 77, "json": {"name": "player one"}}])");
        build("vesper");
    }
    // The packaged state file with `rows` in table "state".
    void package_state(const std::string& rows) const {
        write_table("game_world_state", "state", rows);
        build("game_world_state");
    }

    // The player record as the installed state file holds it, read through a connection of its own.
    Vesper::World::PlayerData stored_player() const {
        Vesper::SDB check;
        check.connect("game_world_state", true, false);
        return check.deserialize<Vesper::World::PlayerData>("state", Vesper::World::PlayerData::ID);
    }
};

}  // namespace testing_support

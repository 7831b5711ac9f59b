#pragma once
// A packaged world database with levels written as JSON, block templates, and a game scene with a world
// component, a camera rig and a current camera view.
#include <memory>
#include <string>

#include "engine/scene/game_object.h"
#include "framework/boot/boot_fixture.h"
#include "world/world_authoring.h"

namespace testing_support {

class LevelTest : public BootTest {
protected:
    void SetUp() override;

    // Packages the world file with the level list `ids` (names) and one row per (id, level JSON) pair.
    void package_levels(const std::string& ids, const std::string& level_rows);
    // A region entry: regionJson at `position` with a start view, blocks and timeline records (JSON texts).
    static std::string region(const std::string& position = R"({"x": 0, "y": 0, "z": 0})", bool outer_disabled = false,
                              bool inner_disabled = false, const std::string& blocks = "[]",
                              const std::string& records = "[]", const std::string& camera_views = "[]");
    static std::string level_row(const std::string& id, const std::string& regions) {
        return R"({"id": ")" + id + R"(", "json": {"id": ")" + id + R"(", "info": {}, "regions": [)" + regions + "]}}";
    }
    static std::string block(const std::string& id, const std::string& prefab, const std::string& name,
                             const std::string& position, const std::string& parent = "0");
    static std::string record(float time, const std::string& cmd, int flags = 0, const std::string& hash = "0");

    engine::GameObject* level = nullptr;
    Vesper::World::WorldAuthoring* world = nullptr;
    engine::GameObject* rig = nullptr;
};

}  // namespace testing_support

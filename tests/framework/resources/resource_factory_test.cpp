#include "framework/resources/resource_factory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/game_fixture.h"
#include "common/temp_dir.h"
#include "engine/resources/package.h"
#include "engine/resources/resources.h"

using Vesper::ResourceFactory;

namespace {

class ResourceFactoryTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::package().set_dir(_dir.path());
        put("Data/a.json", "A");
        put("Data/Levels/b.json", "B");
    }
    void put(const std::string& relative, const std::string& text) {
        const auto path = _dir.path() / "resources" / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    static void register_block(const std::string& path, const std::string& name) {
        engine::resources().register_template(path, [name] { return engine::GameObject::create_detached(name); });
    }

    testing_support::TempDir _dir;
};

TEST_F(ResourceFactoryTest, PathsJoinTopFolderSubfolderAndName) {
    EXPECT_EQ(ResourceFactory::BuildPath("Prefabs", "", "Hallway"), "Prefabs/Hallway");
    EXPECT_EQ(ResourceFactory::BuildPath("Prefabs", {}, "Hallway"), "Prefabs/Hallway");
    EXPECT_EQ(ResourceFactory::BuildPath("Prefabs", "Blocks", "Hallway"), "Prefabs/Blocks/Hallway");
}

TEST_F(ResourceFactoryTest, TemplatesAreCachedByNameAloneAndFailuresAreNotRemembered) {
    EXPECT_EQ(ResourceFactory::get_prefab("Door", true, "Blocks"), nullptr);
    register_block("Prefabs/Blocks/Door", "BlockDoor");
    register_block("Prefabs/Other/Door", "OtherDoor");
    const engine::GameObject* door = ResourceFactory::get_prefab("Door", true, "Blocks");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->name(), "BlockDoor");
    EXPECT_EQ(ResourceFactory::get_prefab("Door", false, "Other"), door);
    EXPECT_EQ(ResourceFactory::cached_prefabs(), 1u);
}

TEST_F(ResourceFactoryTest, JsonCacheHoldsOnlyTheLastText) {
    EXPECT_EQ(*ResourceFactory::GetJson("a"), "A");
    EXPECT_EQ(*ResourceFactory::GetJson("b", "Levels"), "B");
    EXPECT_EQ(ResourceFactory::cached_json(), 1u);
    EXPECT_EQ(*ResourceFactory::GetJson("a"), "A");
    EXPECT_EQ(ResourceFactory::GetJson("missing"), nullptr);
    ResourceFactory::clear_caches();
    EXPECT_EQ(ResourceFactory::cached_json(), 0u);
}

}  // namespace

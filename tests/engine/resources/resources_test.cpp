#include "engine/resources/resources.h"
#include "engine/core/record_codec.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/engine_fixture.h"
#include "common/temp_dir.h"
#include "engine/core/log.h"
#include "engine/resources/package.h"
#include "engine/resources/template_ref.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {

struct Tuning {
    float speed = 1.0f;
    int lives = 3;
    static constexpr auto fields() {
        return std::tuple{field("speed", &Tuning::speed), field("lives", &Tuning::lives)};
    }
};

class ResourcesTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        package().set_dir(_dir.path());
        for (const char* file : {"Sounds/tap.ogg", "Sounds/tap.wav", "Sounds/ding.wav", "Textures/hall.png",
                                 "Data/Levels/Thumbnails/level_1.png", "Data/intro.json", "Data/Levels/b.json",
                                 "Data/Levels/a.json", "Data/Tuning.json", "Data/notes.txt"})
            put(file, std::string("content of ") + file);
        put("Data/Tuning.json", R"({"speed": 2.5})");
        put("assets/game_world", "db");
    }
    void put(const std::string& relative, const std::string& text) {
        const auto path =
            relative.starts_with("assets/") ? _dir.path() / relative : _dir.path() / "resources" / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    testing_support::TempDir _dir;
};

TEST_F(ResourcesTest, PathsThatWouldLeaveThePackageAreRefusedWithOneErrorLine) {
    const char* refused[] = {"../secret",       "Data/../../etc/passwd", "/etc/passwd", "C:/Windows/win.ini",
                             "Data\\intro",     "Data//intro",           "Data/intro/", "",
                             "file:Data/intro", "Data/intro\n"};
    for (const char* path : refused) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(is_safe_relative_path(path));
        log::Capture capture;
        EXPECT_EQ(resources().find(ResourceKind::Data, path), std::nullopt);
        EXPECT_EQ(resources().load_text(path), nullptr);
        EXPECT_EQ(resources().load_template(path), nullptr);
        EXPECT_EQ(capture.errors(), 3);
    }
    for (const char* path : {"Data/intro", "Data/Levels/a.json", "Sounds/tap", "a/./b", "x..y"})
        EXPECT_TRUE(is_safe_relative_path(path)) << path;
    log::Capture capture;
    EXPECT_EQ(package().asset_file("../outside"), std::nullopt);
    EXPECT_EQ(package().asset_file("game_world"), _dir.path() / "assets" / "game_world");
    EXPECT_EQ(capture.errors(), 1);
}

TEST_F(ResourcesTest, NamesFindTheFileOfTheirKind) {
    const auto root = _dir.path() / "resources";
    struct Case {
        ResourceKind kind;
        const char* path;
        const char* found;  // nullptr: nothing
    };
    const Case cases[] = {
        {ResourceKind::Sounds, "Sounds/tap", "Sounds/tap.ogg"},  // .ogg before .wav
        {ResourceKind::Sounds, "Sounds/ding", "Sounds/ding.wav"},
        {ResourceKind::Sounds, "Sounds/tap.wav", "Sounds/tap.wav"},
        {ResourceKind::Sounds, "Textures/hall", nullptr},  // a texture is not a sound
        {ResourceKind::Textures, "Textures/hall", "Textures/hall.png"},
        {ResourceKind::Textures, "Data/Levels/Thumbnails/level_1", "Data/Levels/Thumbnails/level_1.png"},
        {ResourceKind::Data, "Data/intro", "Data/intro.json"},
        {ResourceKind::Data, "Data/notes.txt", nullptr},
        {ResourceKind::Data, "Data/missing", nullptr},
    };
    log::Capture capture;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto found = resources().find(c.kind, c.path);
        if (c.found)
            EXPECT_EQ(found, root / c.found);
        else
            EXPECT_EQ(found, std::nullopt);
    }
    EXPECT_EQ(capture.errors(), 0);
    EXPECT_EQ(resources().list(ResourceKind::Sounds, "Sounds"),
              (std::vector<std::string>{"Sounds/ding", "Sounds/tap"}));
    EXPECT_EQ(resources().list(ResourceKind::Data, "Data/Levels"),
              (std::vector<std::string>{"Data/Levels/a", "Data/Levels/b"}));
}

TEST_F(ResourcesTest, TextAssetsLoadOnceAndTypedDataAssetsLoadByTypeName) {
    const auto intro = resources().load_text("Data/intro");
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->text, "content of Data/intro.json");
    EXPECT_EQ(intro->name, "intro");
    put("Data/intro.json", "changed");
    EXPECT_EQ(resources().load_text("Data/intro"), intro);
    resources().clear_caches();
    EXPECT_EQ(resources().load_text("Data/intro")->text, "changed");

    const auto all = resources().load_all_text("Data/Levels");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->name, "a");
    EXPECT_EQ(all[1]->name, "b");

    const std::optional<Tuning> tuning = resources().load_data_asset<Tuning>("Tuning");
    ASSERT_TRUE(tuning.has_value());
    EXPECT_EQ(tuning->speed, 2.5f);
    EXPECT_EQ(tuning->lives, 3);
    EXPECT_FALSE(resources().load_data_asset<Tuning>("Missing").has_value());
}

TEST_F(ResourcesTest, TemplatesAreBuiltOnceOnFirstLoadAndCopiedByInstantiate) {
    int builds = 0;
    resources().register_template("Prefabs/Blocks/block_a", [&] {
        ++builds;
        auto root = GameObject::create_detached("block_a");
        GameObject::create("child", &root->transform());
        return root;
    });
    resources().register_template("Prefabs/Blocks/block_b", [] { return GameObject::create_detached("block_b"); });
    resources().register_template("Prefabs/SceneTransition", [] { return GameObject::create_detached("t"); });
    EXPECT_EQ(builds, 0);

    const GameObject* block = resources().load_template("Prefabs/Blocks/block_a");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->scene(), nullptr);
    EXPECT_EQ(resources().load_template("Prefabs/Blocks/block_a"), block);
    EXPECT_EQ(builds, 1);
    GameObject* copy = instantiate(*block);
    EXPECT_EQ(copy->name(), "block_a(Clone)");
    EXPECT_EQ(copy->children().size(), 1u);
    EXPECT_NE(copy, block);

    EXPECT_EQ(resources().load_template("Prefabs/Blocks/missing"), nullptr);
    const auto blocks = resources().load_all_templates("Prefabs/Blocks");
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0]->name(), "block_a");
    EXPECT_EQ(blocks[1]->name(), "block_b");
    EXPECT_EQ(resources().list(ResourceKind::Prefabs, "Prefabs").size(), 3u);

    // Clearing the caches forgets the built tree but keeps the registration.
    resources().clear_caches();
    EXPECT_TRUE(resources().has_template("Prefabs/Blocks/block_a"));
    EXPECT_NE(resources().load_template("Prefabs/Blocks/block_a"), nullptr);
    EXPECT_EQ(builds, 2);
}

TEST_F(ResourcesTest, ATemplateReferenceBuildsItsTemplateOnlyWhenAskedAndAgainAfterTheCachesAreCleared) {
    struct Marker : Component {
        int value = 7;
    };
    int builds = 0;
    resources().register_template("Prefabs/marked", [&] {
        ++builds;
        auto root = GameObject::create_detached("marked");
        root->add_component<Marker>();
        return root;
    });
    resources().register_template("Prefabs/plain", [] { return GameObject::create_detached("plain"); });

    const TemplateRef<Marker> ref("Prefabs/marked");
    const TemplateRef<Marker> copy = ref;
    EXPECT_EQ(builds, 0);
    EXPECT_EQ(copy.path(), "Prefabs/marked");
    EXPECT_EQ(builds, 0);
    ASSERT_TRUE(ref);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(ref->value, 7);
    EXPECT_EQ(copy.get(), ref.get());
    EXPECT_EQ(&ref->game_object(), resources().load_template("Prefabs/marked"));
    EXPECT_EQ(builds, 1);

    // The built tree is freed with the caches: the reference reads the rebuilt one, never the freed one.
    resources().clear_caches();
    ASSERT_NE(ref.get(), nullptr);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(&ref->game_object(), resources().load_template("Prefabs/marked"));

    EXPECT_FALSE(TemplateRef<Marker>("Prefabs/plain"));    // no such component
    EXPECT_FALSE(TemplateRef<Marker>("Prefabs/missing"));  // no such template
    EXPECT_FALSE(TemplateRef<Marker>());
}

TEST_F(ResourcesTest, PackageFolderDefaultsToPackageBesideTheExecutable) {
    package().set_dir({});
    EXPECT_EQ(package().dir(), executable_dir() / "package");
    package().set_dir("/somewhere/else");
    EXPECT_EQ(package().assets_dir(), std::filesystem::path("/somewhere/else/assets"));
}

}  // namespace

#include "engine/context/engine_context.h"

#include <gtest/gtest.h>

#include <optional>

#include "common/temp_dir.h"
#include "engine/core/log.h"
#include "engine/render/sorting_layers.h"
#include "engine/resources/data_dir.h"

using namespace engine;

namespace {

// Changes something in every subsystem a test or a run is likely to touch.
void dirty_everything(const testing_support::TempDir& folder) {
    engine::clock().set_time_scale(0.5f);
    engine::clock().advance(1.0f);
    engine::random().seed_with(99);
    GameObject* kept = GameObject::create("kept");
    scenes().keep_across_loads(*kept);
    GameObject::create("loose");
    tweens().value(kept, 0.0f, 1.0f, 10.0f);
    physics_layers().set_name(9, "Tool");
    SortingLayers::add("Front");
    screen().set_size(640, 480);
    quality_settings().set_level(0);
    physics_settings().auto_simulation = false;
    package().set_dir(folder.path());
    set_data_dir(folder.path());
    prefs().set_int("SoundOff", 1);
    resources().register_template("Prefabs/thing", [] { return GameObject::create_detached("thing"); });
    scenes().register_builder("Level", [](Scene&) {});
    log::Capture quiet;
    log::error("counted");
}

TEST(EngineContextTest, AFreshContextAfterADirtyOneStartsFromNothing) {
    testing_support::TempDir folder;
    std::optional<EngineContext> context(std::in_place);
    dirty_everything(folder);
    EXPECT_EQ(log::error_count(), 1);
    context.reset();
    EXPECT_FALSE(EngineContext::exists());

    context.emplace();
    EXPECT_EQ(ObjectTable::live_count(), 0u);
    EXPECT_EQ(engine::clock().frame_count(), 0);
    EXPECT_FLOAT_EQ(engine::clock().time_scale(), 1.0f);
    EXPECT_EQ(engine::random().seed(), 1u);
    EXPECT_EQ(scenes().active().root_count(), 0);
    EXPECT_EQ(scenes().persistent().root_count(), 0);
    EXPECT_FALSE(scenes().has_builder("Level"));
    EXPECT_EQ(tweens().running_count(), 0);
    EXPECT_EQ(physics_layers().id("Tool"), -1);
    EXPECT_FALSE(SortingLayers::contains("Front"));
    EXPECT_EQ(screen().width(), Screen::DEFAULT_WIDTH);
    EXPECT_TRUE(quality_settings().is_highest());
    EXPECT_TRUE(physics_settings().auto_simulation);
    EXPECT_NE(package().dir(), folder.path());
    EXPECT_FALSE(resources().has_template("Prefabs/thing"));
    EXPECT_EQ(log::error_count(), 0);
    set_data_dir(folder.path() / "other");
    EXPECT_FALSE(prefs().has_key("SoundOff"));  // reopened from the folder set now
}

TEST(EngineContextTest, EachContextHooksItsSubsystemsIntoItsOwnFrameLoopOnce) {
    // Tweens run at the Tweens stage of the live context only: building a second context must not make
    // the pass run twice per frame, nor leave the first one's hook behind.
    for (int round = 0; round < 2; ++round) {
        EngineContext context;
        float value = -1.0f;
        tweens().value({}, 0.0f, 1.0f, 1.0f).set_on_update([&](float v) { value = v; });
        frame_loop().run_frame(0.25f);
        frame_loop().run_frame(0.25f);
        EXPECT_FLOAT_EQ(value, 0.5f) << "round " << round;
    }
}

TEST(EngineContextTest, ObjectsStillAliveAtTheEndAreTornDownWithTheirHooksWhileTheEngineStands) {
    int destroyed = 0;
    struct Probe : Component {
        int* count = nullptr;
        void on_destroy() override {
            // The hook may still use other subsystems.
            tweens().cancel(&game_object());
            ++*count;
        }
    };
    {
        EngineContext context;
        GameObject* object = GameObject::create("probe");
        object->add_component<Probe>()->count = &destroyed;
        tweens().value(object, 0.0f, 1.0f, 1.0f);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(EngineContextDeathTest, OneContextAtATimeAndUsingNoneIsAPlainError) {
#ifdef NDEBUG
    GTEST_SKIP() << "asserts are compiled out of this build";
#else
    EXPECT_DEATH(
        {
            EngineContext first;
            EngineContext second;
        },
        "only one engine context");
    EXPECT_DEATH(engine::clock(), "no engine context is alive");
#endif
}

}  // namespace

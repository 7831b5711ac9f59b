#include "framework/effects/seffect_factory.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/game_fixture.h"
#include "engine/core/clock.h"
#include "world/delayed_call_update_system.h"
#include "world/s.h"
#include "world/world_registration.h"

using Vesper::PurifierData;
using Vesper::SEffect;
using Vesper::SEffectFactory;

namespace {

class SEffectFactoryTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Vesper::World::WorldRegistration::register_with_framework();
        engine::GameObject* holder = engine::GameObject::create("Effects");
        factory = holder->add_component<SEffectFactory>();
        list = holder->add_component<Vesper::PurifierList>();
        for (const char* name : {"general", "comic", "score", "bullet_hit", "ripples"}) {
            PurifierData limiter;
            limiter.name = name;
            limiter.max_count = 2;
            limiter.frame_count = 5;
            list->purifiers.push_back(limiter);
        }
        factory->purifier_list = list;
        SEffectFactory::init();

        prefab_object = engine::GameObject::create_detached("Confetti");
        prefab = prefab_object->add_component<SEffect>();
        prefab->prefab_id = 42;
        prefab->destroy_in_seconds = 1.5f;
        Vesper::SObjectPool<SEffect>::create_pool(*prefab);
    }
    // Frames of 0.1 s real time.
    static void game_time(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10.0f + 0.5f); ++i) {
            engine::clock().advance(0.1f);
            Vesper::World::DelayedCallUpdateSystem::update();
        }
    }

    SEffectFactory* factory = nullptr;
    Vesper::PurifierList* list = nullptr;
    std::unique_ptr<engine::GameObject> prefab_object;
    SEffect* prefab = nullptr;
};

TEST_F(SEffectFactoryTest, TheLimiterAdmitsItsCountPerWindow) {
    ASSERT_NE(SEffectFactory::general_purifier(), nullptr);
    EXPECT_EQ(*SEffectFactory::ripples_purifier()->name, "ripples");
    EXPECT_NE(SEffectFactory::create(*prefab, {}, true), nullptr);
    EXPECT_NE(SEffectFactory::create(*prefab, {}, true), nullptr);
    EXPECT_EQ(SEffectFactory::create(*prefab, {}, true), nullptr);
    EXPECT_NE(SEffectFactory::create(*prefab, {}, false), nullptr);  // unlimited
    for (int i = 0; i < 5; ++i) list->purifiers[0].next_frame();
    EXPECT_NE(SEffectFactory::create(*prefab, {}, true), nullptr);
}

TEST_F(SEffectFactoryTest, AnOverlayRefusesWithoutUsingAnAdmission) {
    Vesper::World::S::overlay_visible() = true;
    EXPECT_EQ(SEffectFactory::create(*prefab, {}, true), nullptr);
    EXPECT_EQ(SEffectFactory::create(*prefab, {}, false), nullptr);
    EXPECT_EQ(SEffectFactory::general_purifier()->current_count(), 0);
}

TEST_F(SEffectFactoryTest, DisabledLimitersAdmitEverythingWithoutCounting) {
    Vesper::Purifier::disabled() = true;
    for (int i = 0; i < 5; ++i) EXPECT_NE(SEffectFactory::create(*prefab, {}, true), nullptr);
    EXPECT_EQ(SEffectFactory::general_purifier()->current_count(), 0);
}

TEST_F(SEffectFactoryTest, CopiesGoBackAfterTheirLifetimeOfGameTime) {
    engine::Ref<SEffect> copy = SEffectFactory::create(*prefab, {1, 2, 3}, false);
    ASSERT_TRUE(copy);
    EXPECT_FLOAT_EQ(copy->transform().position().y, 2.0f);
    engine::clock().set_time_scale(0.0f);
    game_time(5.0f);  // paused: no game time passes
    EXPECT_FALSE(copy->recycled());
    engine::clock().set_time_scale(1.0f);
    game_time(1.4f);
    EXPECT_FALSE(copy->recycled());
    game_time(0.2f);
    EXPECT_TRUE(copy->recycled());

    prefab->destroy_in_seconds = -1.0f;
    engine::Ref<SEffect> stays = SEffectFactory::create(*prefab, {}, false);
    game_time(10.0f);
    EXPECT_FALSE(stays->recycled());
}

TEST_F(SEffectFactoryTest, WithoutAGameHostEffectsGoToTheTopLevelAndExpireOnTweenTime) {
    SEffectFactory::set_host({});
    Vesper::World::S::overlay_visible() = true;  // the game's flag, not asked any more
    engine::Ref<SEffect> copy = SEffectFactory::create(*prefab, {1, 2, 3}, false);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->transform().parent(), nullptr);
    run_frames(80, 1.0f / 60.0f);
    EXPECT_FALSE(copy->recycled());
    run_frames(20, 1.0f / 60.0f);
    EXPECT_TRUE(copy->recycled());
}

TEST_F(SEffectFactoryTest, AMissingLimiterOrPoolGivesNothing) {
    list->purifiers.erase(list->purifiers.begin());
    SEffectFactory::init();
    EXPECT_EQ(SEffectFactory::general_purifier(), nullptr);
    EXPECT_EQ(SEffectFactory::create(*prefab, {}, true), nullptr);
    SEffect unpooled;
    unpooled.prefab_id = 7;
    EXPECT_EQ(SEffectFactory::create(unpooled, {}, false), nullptr);
}

}  // namespace

namespace {

class PurifierTest : public testing_support::GameTest {};

TEST_F(PurifierTest, StandaloneLimiterCountsRenderedFramesAndOverfillsOnce) {
    engine::GameObject* holder = engine::GameObject::create("Limiter");
    auto* limiter = holder->add_component<Vesper::Purifier>();
    limiter->maxCountPerFrames = 3;
    limiter->numberOfFrames = 2;
    EXPECT_TRUE(limiter->CanFit(2));
    EXPECT_TRUE(limiter->CanFit(5));  // below the maximum before: admitted, however many
    EXPECT_FALSE(limiter->Available());
    EXPECT_EQ(limiter->current_count(), 7);
    run_frames(2);
    EXPECT_TRUE(limiter->Available());
}

}  // namespace

#include "framework/pools/sobject_pool.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/game_fixture.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_system.h"
#include "framework/commands/scall_patterns.h"
#include "framework/core/key_not_found.h"

using namespace Vesper;

namespace {

struct Spark : SRecyclable {};
struct Smoke : SRecyclable {};

constexpr uint32_t ON_CREATE = 501;
constexpr uint32_t ON_DESTROY = 502;

class SObjectPoolTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::GameObject::create("Pools")->add_component<SObjectPoolContainer>();
        SCallPatterns::register_handler(
            ON_CREATE, SCallPatterns::VoidSRecyclable([this](SRecyclable& r) { created.push_back(&r); }));
        SCallPatterns::register_handler(
            ON_DESTROY, SCallPatterns::VoidSRecyclable([this](SRecyclable& r) { returned.push_back(&r); }));
    }

    // A template outside every scene, as the content builds them.
    template <class T = Spark>
    T& make_template(uint32_t id, int max_count = -1, int populate_count = -1) {
        templates.push_back(engine::GameObject::create_detached("Spark"));
        T* t = templates.back()->add_component<T>();
        t->prefab_id = id;
        t->max_count = max_count;
        t->populate_count = populate_count;
        t->on_create_cmd = ON_CREATE;
        t->on_destroy_cmd = ON_DESTROY;
        return *t;
    }

    static engine::Transform* container() { return SObjectPoolContainer::i()->container(); }

    std::vector<std::unique_ptr<engine::GameObject>> templates;
    std::vector<SRecyclable*> created;
    std::vector<SRecyclable*> returned;
};

TEST_F(SObjectPoolTest, PopulatingParksTheCopiesThroughTheReturnPath) {
    SObjectPool<Spark>::create_pool(make_template(7, -1, 3));
    SObjectPool<Spark>& pool = *SObjectPool<Spark>::pools().at(7);
    EXPECT_EQ(pool.instance_count, 3);
    EXPECT_EQ(returned.size(), 3u);
    EXPECT_EQ(container()->child_count(), 3);
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& copy = container()->child(i)->game_object();
        EXPECT_FALSE(copy.active_self());
        EXPECT_TRUE(copy.get_component<Spark>()->recycled());
        EXPECT_EQ(copy.name(), "Spark(Clone)");
    }
    // A second create_pool changes nothing.
    SObjectPool<Spark>::create_pool(make_template(7, -1, 5));
    EXPECT_EQ(SObjectPool<Spark>::pools().at(7)->instance_count, 3);
}

TEST_F(SObjectPoolTest, TheLastReturnedCopyIsReusedActiveAndNotRecycled) {
    SObjectPool<Spark>::create_pool(make_template(7));
    Spark* a = SObjectPool<Spark>::create(7);
    Spark* b = SObjectPool<Spark>::create(7);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(created, (std::vector<SRecyclable*>{a, b}));
    SObjectPool<Spark>::destroy(a);
    SObjectPool<Spark>::destroy(b);
    EXPECT_FALSE(a->game_object().active_self());
    EXPECT_EQ(a->transform().parent(), container());

    Spark* again = SObjectPool<Spark>::create(7);
    EXPECT_EQ(again, b);
    EXPECT_TRUE(b->game_object().active_self());
    EXPECT_FALSE(b->recycled());
    EXPECT_EQ(SObjectPool<Spark>::pools().at(7)->instance_count, 2);
}

TEST_F(SObjectPoolTest, TheCapCountsCopiesInUse) {
    SObjectPool<Spark>::create_pool(make_template(7, 2));
    Spark* a = SObjectPool<Spark>::create(7);
    ASSERT_NE(SObjectPool<Spark>::create(7), nullptr);
    EXPECT_EQ(SObjectPool<Spark>::create(7), nullptr);
    SObjectPool<Spark>::destroy(a);
    EXPECT_EQ(SObjectPool<Spark>::create(7), a);
    EXPECT_EQ(SObjectPool<Spark>::pools().at(7)->peak_count, 2);
}

TEST_F(SObjectPoolTest, ReturningTwiceIsHarmless) {
    SObjectPool<Spark>::create_pool(make_template(7));
    Spark* a = SObjectPool<Spark>::create(7);
    SObjectPool<Spark>::destroy(a);
    SObjectPool<Spark>::destroy(a);
    EXPECT_EQ(returned.size(), 1u);
    EXPECT_EQ(SObjectPool<Spark>::create(7), a);
    EXPECT_NE(SObjectPool<Spark>::create(7), a);  // the stack held it once
}

TEST_F(SObjectPoolTest, ACopyDestroyedElsewhereIsDroppedAndNotReplacedOnThatCall) {
    SObjectPool<Spark>::create_pool(make_template(7));
    Spark* a = SObjectPool<Spark>::create(7);
    SObjectPool<Spark>::destroy(a);
    engine::destroy_immediate(&a->game_object());
    EXPECT_EQ(SObjectPool<Spark>::create(7), nullptr);
    EXPECT_NE(SObjectPool<Spark>::create(7), nullptr);
    SObjectPool<Spark>::destroy(engine::Ref<Spark>());  // a copy that no longer exists is ignored
}

TEST_F(SObjectPoolTest, PlacementOnCreate) {
    SObjectPool<Spark>::create_pool(make_template(7));
    engine::Transform& parent = engine::GameObject::create("parent")->transform();
    parent.set_position({10, 0, 0});
    Spark* child = SObjectPool<Spark>::create(7, &parent);
    EXPECT_EQ(child->transform().parent(), &parent);
    EXPECT_FLOAT_EQ(child->transform().position().x, 10.0f);  // local placement kept, not world

    Spark* placed = SObjectPool<Spark>::create(7, engine::Vec3{1, 2, 3}, engine::Quat::euler({0, 0, 90}), &parent);
    EXPECT_FLOAT_EQ(placed->transform().position().y, 2.0f);
    EXPECT_FLOAT_EQ(placed->transform().euler_angles().z, 90.0f);
}

TEST_F(SObjectPoolTest, MissingPoolsThrowKeyNotFound) {
    EXPECT_THROW(SObjectPool<Spark>::create(99), KeyNotFound);
    EXPECT_THROW(SObjectPool<Spark>::get_prefab(99), KeyNotFound);
    SObjectPool<Spark>::create_pool(make_template(7));
    Spark* a = SObjectPool<Spark>::create(7);
    a->prefab_id = 99;
    EXPECT_THROW(SObjectPool<Spark>::destroy(a), KeyNotFound);
    EXPECT_FALSE(a->game_object().active_self());  // parked before the error
    EXPECT_EQ(a->transform().parent(), container());
}

TEST_F(SObjectPoolTest, ScheduledReturnWithoutDelayIsImmediate) {
    SObjectPool<Spark>::create_pool(make_template(7));
    Spark* a = SObjectPool<Spark>::create(7);
    SObjectPool<Spark>::schedule_destroy(0.0f, a);
    EXPECT_TRUE(a->recycled());
}

TEST_F(SObjectPoolTest, ScheduledReturnWithADelayWaitsOutScaledTime) {
    SObjectPool<Spark>::create_pool(make_template(7));
    Spark* b = SObjectPool<Spark>::create(7);
    engine::clock().set_time_scale(0.5f);
    SObjectPool<Spark>::schedule_destroy(0.5f, b);
    run_frames(3, 0.25f);
    EXPECT_FALSE(b->recycled());
    EXPECT_TRUE(b->game_object().active_self());
    run_frames(1, 0.25f);
    EXPECT_TRUE(b->recycled());
    EXPECT_EQ(returned.back(), b);
}

TEST_F(SObjectPoolTest, AScheduledReturnSkipsCopiesThatAreGoneReusedOrReloaded) {
    SObjectPool<Spark>::create_pool(make_template(7));
    // Destroyed by someone else before the delay is over.
    engine::Ref<Spark> gone = SObjectPool<Spark>::create(7);
    SObjectPool<Spark>::schedule_destroy(0.5f, gone);
    engine::destroy(&gone->game_object());
    run_frames(4, 0.25f);
    EXPECT_FALSE(gone);

    // Returned early and taken out again for another use: that use keeps its copy.
    Spark* c = SObjectPool<Spark>::create(7);
    SObjectPool<Spark>::schedule_destroy(0.5f, c);
    SObjectPool<Spark>::destroy(c);
    EXPECT_EQ(SObjectPool<Spark>::create(7), c);
    run_frames(4, 0.25f);
    EXPECT_FALSE(c->recycled());

    // Every tween is cancelled before a reload, scheduled returns included.
    Spark* d = SObjectPool<Spark>::create(7);
    SObjectPool<Spark>::schedule_destroy(0.5f, d);
    engine::tweens().cancel_all();
    run_frames(4, 0.25f);
    EXPECT_FALSE(d->recycled());
}

TEST_F(SObjectPoolTest, ClearAllEmptiesEveryPoolOfEveryTypeAndKeepsThemRegistered) {
    SObjectPool<Spark>::create_pool(make_template(7, -1, 2));
    SObjectPool<Smoke>::create_pool(make_template<Smoke>(7, -1, 1));  // same id, other type: its own pool
    engine::Ref<Spark> in_use = SObjectPool<Spark>::create(7, &engine::GameObject::create("level")->transform());
    EXPECT_EQ(SObjectPool<Spark>::pools().at(7)->instance_count, 2);
    EXPECT_EQ(SObjectPool<Smoke>::pools().at(7)->instance_count, 1);

    SObjectPool<>::clear_all();
    run_frames(1);
    EXPECT_EQ(container()->child_count(), 0);
    EXPECT_EQ(SObjectPool<Spark>::pools().at(7)->instance_count, 0);
    EXPECT_EQ(SObjectPool<Spark>::pools().at(7)->peak_count, 2);
    EXPECT_EQ(SObjectPool<Smoke>::pools().at(7)->instance_count, 0);
    ASSERT_TRUE(in_use);  // copies in use belong to the scene
    EXPECT_TRUE(in_use->game_object().active_self());

    engine::Ref<Spark> fresh = SObjectPool<Spark>::create(7);
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh.handle(), in_use.handle());
    EXPECT_EQ(SObjectPool<Spark>::pools().at(7)->get_stats().peak, 2);
    EXPECT_EQ(SObjectPool<Spark>::pools().at(7)->get_stats().prefab_name, "Spark");
}

TEST_F(SObjectPoolTest, ClearAllWithoutAContainerDoesNothing) {
    SObjectPool<Spark>::create_pool(make_template(7, -1, 2));
    engine::destroy_immediate(&SObjectPoolContainer::i()->game_object());
    SObjectPool<>::clear_all();
    EXPECT_EQ(SObjectPool<Spark>::pools().at(7)->instance_count, 2);
}

TEST_F(SObjectPoolTest, WithoutAContainerCopiesRestAtTheTopLevel) {
    engine::destroy_immediate(&SObjectPoolContainer::i()->game_object());
    SObjectPool<Spark>::create_pool(make_template(7));
    Spark* a = SObjectPool<Spark>::create(7);
    SObjectPool<Spark>::destroy(a);
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_EQ(SObjectPool<Spark>::create(7), a);
}

}  // namespace

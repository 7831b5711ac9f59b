#include "engine/scene/game_object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/engine_fixture.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {

std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

struct Recorder : Component {
    std::string tag;
    explicit Recorder(std::string t = "r") : tag(std::move(t)) {}
    void awake() override { journal().push_back(tag + ":awake"); }
    void on_enable() override { journal().push_back(tag + ":enable"); }
    void start() override { journal().push_back(tag + ":start"); }
    void update() override { journal().push_back(tag + ":update"); }
    void on_disable() override { journal().push_back(tag + ":disable"); }
    void on_destroy() override { journal().push_back(tag + ":destroy"); }
};

struct Pointer : Component {
    Ref<Transform> target;
    Ref<GameObject> outside;
    void remap(const CloneMap& map) override {
        map.remap(target);
        map.remap(outside);
    }
};

class GameObjectTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        journal().clear();
    }
};

TEST_F(GameObjectTest, LifecycleHooksRunInOrderAndOnlyForLiveObjects) {
    GameObject* o = GameObject::create("o");
    o->add_component<Recorder>("a");
    run_frames(2);
    o->set_active(false);
    o->set_active(true);
    destroy(o);
    EXPECT_TRUE(o->destroy_requested());
    run_frames(1);
    const std::vector<std::string> expected = {"a:awake",   "a:enable", "a:start",   "a:update", "a:update",
                                               "a:disable", "a:enable", "a:disable", "a:destroy"};
    EXPECT_EQ(journal(), expected);
}

TEST_F(GameObjectTest, InactiveParentDefersAwakeUntilActivated) {
    GameObject* parent = GameObject::create("p");
    parent->set_active(false);
    GameObject* child = GameObject::create("c", &parent->transform());
    child->add_component<Recorder>("c");
    EXPECT_TRUE(journal().empty());
    EXPECT_FALSE(child->active_in_hierarchy());
    parent->set_active(true);
    EXPECT_TRUE(child->active_in_hierarchy());
    EXPECT_EQ(journal(), (std::vector<std::string>{"c:awake", "c:enable"}));
}

TEST_F(GameObjectTest, HandlesReadEmptyOnceTheObjectIsFreed) {
    GameObject* o = GameObject::create("o");
    Ref<GameObject> ref = o;
    Ref<Transform> t = &o->transform();
    destroy(o);
    EXPECT_TRUE(ref);  // still there until the end of the frame
    run_frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(t);
    GameObject* reused = GameObject::create("n");  // may take the same slot
    EXPECT_FALSE(ref);
    EXPECT_NE(ref.get(), reused);
}

TEST_F(GameObjectTest, ReparentKeepsOrResetsWorldPlacement) {
    GameObject* a = GameObject::create("a");
    a->transform().set_position({10, 0, 0});
    a->transform().set_local_scale({2, 2, 2});
    a->transform().set_rotation(Quat::euler(0, 0, 90));
    GameObject* b = GameObject::create("b");
    b->transform().set_position({1, 2, 3});

    b->transform().set_parent(&a->transform(), true);
    const Vec3 p = b->transform().position();
    EXPECT_NEAR(p.x, 1, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    EXPECT_NEAR(p.z, 3, 1e-4);
    EXPECT_NEAR(b->transform().lossy_scale().x, 1, 1e-5);

    b->transform().set_parent(nullptr, true);
    b->transform().set_local_position({1, 0, 0});
    b->transform().set_parent(&a->transform(), false);
    const Vec3 q = b->transform().position();  // (1,0,0) scaled by 2, turned 90 degrees, moved by 10
    EXPECT_NEAR(q.x, 10, 1e-4);
    EXPECT_NEAR(q.y, 2, 1e-4);
}

TEST_F(GameObjectTest, SiblingIndexAndFindByPath) {
    GameObject* root = GameObject::create("root");
    GameObject* x = GameObject::create("x", &root->transform());
    GameObject* y = GameObject::create("y", &root->transform());
    GameObject::create("leaf", &y->transform());
    y->transform().set_sibling_index(0);
    EXPECT_EQ(root->transform().child(0), &y->transform());
    EXPECT_EQ(x->transform().sibling_index(), 1);
    EXPECT_EQ(scenes().find("root/y/leaf")->name(), "leaf");
    EXPECT_EQ(scenes().find("leaf")->name(), "leaf");
    y->set_active(false);
    EXPECT_EQ(scenes().find("root/y/leaf"), nullptr);
    EXPECT_EQ(scenes().find("leaf"), nullptr);
}

TEST_F(GameObjectTest, InstantiateRemapsReferencesInsideTheTreeOnly) {
    auto outside_owner = GameObject::create("outside");
    auto tmpl = GameObject::create_detached("Tooth");
    GameObject* inner = GameObject::create("inner", &tmpl->transform());
    auto* p = tmpl->add_component<Pointer>();
    p->target = &inner->transform();
    p->outside = outside_owner;
    tmpl->add_component<Recorder>("t");
    EXPECT_TRUE(journal().empty()) << "templates run no hooks";

    GameObject* copy = instantiate(*tmpl);
    EXPECT_EQ(copy->name(), "Tooth(Clone)");
    auto* cp = copy->get_component<Pointer>();
    ASSERT_NE(cp, nullptr);
    EXPECT_EQ(cp->target.get(), copy->transform().find("inner"));
    EXPECT_EQ(cp->outside.get(), outside_owner);
    EXPECT_EQ(journal(), (std::vector<std::string>{"t:awake", "t:enable"}));
}

TEST_F(GameObjectTest, DestroyDuringUpdatePassIsSafe) {
    struct Killer : Component {
        Ref<GameObject> victim;
        void update() override {
            destroy_immediate(victim.get());
            destroy(&game_object());
        }
    };
    GameObject* a = GameObject::create("a");
    GameObject* b = GameObject::create("b");
    b->add_component<Recorder>("b");
    a->add_component<Killer>()->victim = b;
    run_frames(1);
    run_frames(1);
    EXPECT_EQ(scenes().active().root_count(), 0);
}

TEST_F(GameObjectTest, SceneReloadRebuildsAndKeepsMarkedObjects) {
    int builds = 0;
    scenes().register_builder("Game", [&](Scene&) {
        ++builds;
        GameObject::create("level");
    });
    ASSERT_TRUE(scenes().load("Game"));
    GameObject* kept = GameObject::create("kept");
    scenes().keep_across_loads(*kept);
    Ref<GameObject> level = scenes().find("level");
    scenes().reload_active();
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(level);
    EXPECT_NE(scenes().find("level"), nullptr);
    EXPECT_EQ(scenes().find("kept"), kept);

    auto progress = scenes().load_async("Game");
    EXPECT_FALSE(progress->done);
    run_frames(1);
    EXPECT_TRUE(progress->done);
    EXPECT_EQ(builds, 3);
}

}  // namespace

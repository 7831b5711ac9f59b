#include "engine/scene/game_object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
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

// Frees itself at once from inside one of its own enable-time hooks.
struct DestroysItself : Component {
    enum class When { Awake, Enable } when;
    explicit DestroysItself(When w) : when(w) {}
    void awake() override {
        if (when == When::Awake) destroy_immediate(this);
    }
    void on_enable() override {
        if (when == When::Enable) destroy_immediate(this);
    }
};

// Frees `victim` at once when it is torn down itself.
struct DestroysOnTeardown : Component {
    Ref<GameObject> victim;
    void on_destroy() override { destroy_immediate(victim.get()); }
};

struct PlacementProbe : Component {
    Vec3 at_awake, at_enable;
    void awake() override { at_awake = transform().position(); }
    void on_enable() override { at_enable = transform().position(); }
};

void expect_near(Vec3 got, Vec3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4);
    EXPECT_NEAR(got.y, want.y, 1e-4);
    EXPECT_NEAR(got.z, want.z, 1e-4);
}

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

TEST_F(GameObjectTest, AComponentThatFreesItselfInAnEnableHookLeavesTheOthersRunning) {
    for (const auto when : {DestroysItself::When::Awake, DestroysItself::When::Enable}) {
        restart();
        journal().clear();
        GameObject* o = GameObject::create("o");
        o->set_active(false);
        o->add_component<DestroysItself>(when);
        o->add_component<Recorder>("b");
        o->set_active(true);
        run_frames(1);
        EXPECT_EQ(journal(), (std::vector<std::string>{"b:awake", "b:enable", "b:start", "b:update"}))
            << "freed in " << (when == DestroysItself::When::Awake ? "awake" : "on_enable");
        EXPECT_EQ(o->get_component<DestroysItself>(), nullptr);
    }
}

TEST_F(GameObjectTest, EveryTeardownHookRunsWhenAHookFreesAnotherObjectAtOnce) {
    // One object's teardown: a child frees an earlier sibling, another frees its own object.
    GameObject* parent = GameObject::create("parent");
    std::vector<GameObject*> kids;
    for (const char* name : {"k1", "k2", "k3", "k4"}) kids.push_back(GameObject::create(name, &parent->transform()));
    kids[0]->add_component<Recorder>("k1");
    kids[1]->add_component<DestroysOnTeardown>()->victim = kids[0];
    kids[2]->add_component<DestroysOnTeardown>()->victim = kids[2];
    kids[2]->add_component<Recorder>("k3");
    kids[3]->add_component<Recorder>("k4");
    journal().clear();
    destroy_immediate(parent);
    EXPECT_EQ(journal(), (std::vector<std::string>{"k1:disable", "k1:destroy", "k3:disable", "k3:destroy", "k4:disable",
                                                   "k4:destroy"}));
    EXPECT_EQ(scenes().active().root_count(), 0);

    // A scene's teardown: a root frees an earlier root.
    GameObject* r1 = GameObject::create("r1");
    r1->add_component<Recorder>("r1");
    GameObject::create("r2")->add_component<DestroysOnTeardown>()->victim = r1;
    GameObject::create("r3")->add_component<Recorder>("r3");
    journal().clear();
    scenes().unload_all();
    EXPECT_EQ(journal(), (std::vector<std::string>{"r1:disable", "r1:destroy", "r3:disable", "r3:destroy"}));
}

// Frees `victim` at once from its teardown, and records that the victim was still there then.
struct FreesAncestorOnTeardown : Component {
    Ref<GameObject> victim;
    std::string tag = "f";
    void on_destroy() override {
        journal().push_back(tag + (victim ? ":frees" : ":nothing"));
        destroy_immediate(victim.get());
        journal().push_back(tag + (victim ? ":after" : ":gone"));
    }
};

TEST_F(GameObjectTest, FreeingAnAncestorFromATeardownWaitsUntilThatTeardownHasReturned) {
    // Each way a teardown starts: at once on the object, on the component alone, or at the frame's flush.
    enum class Start { Immediate, ComponentImmediate, DeferredAndFlushed };
    for (Start start : {Start::Immediate, Start::ComponentImmediate, Start::DeferredAndFlushed}) {
        SCOPED_TRACE(static_cast<int>(start));
        GameObject* top = GameObject::create("top");
        top->add_component<Recorder>("top");
        GameObject* middle = GameObject::create("middle", &top->transform());
        GameObject* child = GameObject::create("child", &middle->transform());
        auto* freer = child->add_component<FreesAncestorOnTeardown>();
        freer->victim = top;
        child->add_component<Recorder>("child");
        journal().clear();
        if (start == Start::Immediate) destroy_immediate(child);
        if (start == Start::ComponentImmediate) destroy_immediate(freer);
        if (start == Start::DeferredAndFlushed) {
            destroy(child);
            run_frames(1);
        }
        // The ancestor is still there when the hook returns, and is gone once the teardown is over.
        const auto frees = std::find(journal().begin(), journal().end(), "f:frees");
        ASSERT_NE(frees, journal().end());
        ASSERT_NE(frees + 1, journal().end());
        EXPECT_EQ(*(frees + 1), "f:after");
        EXPECT_NE(std::find(journal().begin(), journal().end(), "top:destroy"), journal().end());
        EXPECT_EQ(scenes().active().root_count(), 0);
    }
}

TEST_F(GameObjectTest, ReparentingRestoresTheWorldPlacementBeforeTheAdoptedObjectsHooks) {
    GameObject* hidden = GameObject::create("hidden");
    hidden->transform().set_position({5, 0, 0});
    hidden->set_active(false);
    GameObject* child = GameObject::create("child", &hidden->transform());
    child->transform().set_local_position({1, 2, 3});
    auto* probe = child->add_component<PlacementProbe>();
    GameObject* target = GameObject::create("target");
    target->transform().set_position({10, 0, 0});

    child->transform().set_parent(&target->transform(), true);
    expect_near(probe->at_awake, {6, 2, 3});
    expect_near(probe->at_enable, {6, 2, 3});
}

TEST_F(GameObjectTest, BackgroundLoadAskedForInsideAFrameIsBuiltAtTheEndOfTheNext) {
    struct Asker : Component {
        std::function<void()> ask;
        void update() override {
            if (ask) std::exchange(ask, nullptr)();
        }
    };
    int builds = 0;
    scenes().register_builder("Game", [&](Scene&) { ++builds; });
    std::shared_ptr<const SceneLoad> progress;
    GameObject::create("asker")->add_component<Asker>()->ask = [&] { progress = scenes().load_async("Game"); };
    run_frames(1);
    ASSERT_NE(progress, nullptr);
    EXPECT_FALSE(progress->done);
    EXPECT_EQ(builds, 0);
    run_frames(1);
    EXPECT_TRUE(progress->done);
    EXPECT_EQ(builds, 1);
}

}  // namespace

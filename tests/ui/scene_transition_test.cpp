// The back key's quit action (Android only, repeating every 0.25 s while held) and the scene change
// through the loading scene (the transition flag up while the loading scene shows, down once the
// target is in place, the transition object gone).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "backends/null/null_platform.h"
#include "common/game_fixture.h"
#include "engine/input/keys.h"
#include "engine/platform/platform.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "ui/android_esc_handler.h"
#include "ui/loading_scene_transition.h"

namespace {

// A key source whose back key is held while `held` is set.
class BackKey final : public engine::KeySource {
public:
    void poll(std::vector<engine::KeyEvent>& events) override {
        if (held != _was) events.push_back({engine::Key::Back, held});
        _was = held;
    }
    bool held = false;

private:
    bool _was = false;
};

class BackKeyTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The quit action reloads the active scene: each build of "Probe" after the first is one quit.
        engine::scenes().register_builder("Probe", [this](engine::Scene&) { ++builds; });
        engine::scenes().load("Probe");
        engine::GameObject* object = engine::GameObject::create("BackKey");
        object->add_component<AndroidEscHandler>();
        engine::scenes().keep_across_loads(*object);
        engine::keys().set_source(&key);
        engine::platform().set_backend(platform);
        // Real time well past the first repeat window.
        run_frames(60);
    }
    int quits() const { return builds - 1; }

    std::shared_ptr<backends::NullPlatform> platform = std::make_shared<backends::NullPlatform>();
    BackKey key;
    int builds = 0;
};

TEST_F(BackKeyTest, OnAndroidAHeldKeyQuitsEveryQuarterSecond) {
    platform->set_name("Android");
    // Pressed for one frame, pressed again 0.1 s later: once. Held 0.6 s at 60 fps: at 0, 0.25+, 0.5+.
    key.held = true;
    run_frames(1);
    key.held = false;
    run_frames(5);
    key.held = true;
    run_frames(1);
    key.held = false;
    run_frames(60);
    EXPECT_EQ(quits(), 1) << "two presses 0.1 s apart";

    builds = 1;
    key.held = true;
    run_frames(36);
    key.held = false;
    run_frames(1);
    EXPECT_EQ(quits(), 3) << "held for 0.6 s";
}

TEST_F(BackKeyTest, ElsewhereTheKeyDoesNothing) {
    key.held = true;
    run_frames(60);
    EXPECT_EQ(quits(), 0);
    platform->set_name("Android");
    run_frames(1);
    EXPECT_EQ(quits(), 1);
}

class TransitionTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::scenes().register_builder("Start", [](engine::Scene&) { engine::GameObject::create("StartRoot"); });
        engine::scenes().register_builder("LoadingScene",
                                          [](engine::Scene&) { engine::GameObject::create("Loading"); });
        engine::scenes().register_builder("Target", [](engine::Scene&) { engine::GameObject::create("TargetRoot"); });
        engine::scenes().load("Start");
    }
};

TEST_F(TransitionTest, TheFlagIsUpWhileTheLoadingSceneShowsAndDownOnceTheTargetIsIn) {
    engine::resources().register_template("Prefabs/SceneTransition", [] {
        auto root = engine::GameObject::create_detached("SceneTransition");
        root->add_component<LoadingSceneTransition>();
        return root;
    });
    LoadingSceneTransition::LoadSceneWithTransition("Target");
    EXPECT_TRUE(LoadingSceneTransition::SceneTransitionActive());
    bool saw_loading = false;
    for (int frame = 0; frame < 10 && LoadingSceneTransition::SceneTransitionActive(); ++frame) {
        run_frames(1);
        if (engine::scenes().active().name() == "LoadingScene") {
            saw_loading = true;
            EXPECT_TRUE(LoadingSceneTransition::SceneTransitionActive());
        }
    }
    EXPECT_TRUE(saw_loading);
    EXPECT_FALSE(LoadingSceneTransition::SceneTransitionActive());
    run_frames(1);
    EXPECT_EQ(engine::scenes().active().name(), "Target");
    EXPECT_TRUE(engine::scenes().find("TargetRoot"));
    EXPECT_FALSE(engine::scenes().find_first_object_of_type<LoadingSceneTransition>());
}

TEST_F(TransitionTest, WithoutTheTemplateNothingHappens) {
    // A template that builds nothing: the change must then leave the scene as it is.
    engine::resources().register_template("Prefabs/SceneTransition",
                                          [] { return std::unique_ptr<engine::GameObject>(); });
    LoadingSceneTransition::LoadSceneWithTransition("Target");
    run_frames(3);
    EXPECT_FALSE(LoadingSceneTransition::SceneTransitionActive());
    EXPECT_EQ(engine::scenes().active().name(), "Start");
}

}  // namespace

// A callback made with if_alive runs its body on the object while the object lives, with the callback's
// own arguments, and does nothing once the object is gone.
#include "engine/scene/if_alive.h"

#include <gtest/gtest.h>

#include <functional>
#include <type_traits>

#include "common/engine_fixture.h"
#include "engine/math/vector.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace {

using namespace engine;

struct Counter : Component {
    float total = 0.0f;
    void add(float v) { total += v; }
};

using IfAliveTest = testing_support::EngineTest;

TEST_F(IfAliveTest, RunsWhileTheObjectLivesAndNothingAfter) {
    GameObject* holder = GameObject::create("Holder");
    Counter* counter = holder->add_component<Counter>();
    const std::function<void(float)> by_member = if_alive(counter, &Counter::add);
    int lambda_calls = 0;
    const std::function<void()> by_lambda = if_alive(counter, [&](Counter& c) {
        ++lambda_calls;
        c.add(10.0f);
    });
    // Only what the body takes: APIs that pick a callback by its arguments rely on it.
    using ByMember = decltype(if_alive(counter, &Counter::add));
    static_assert(std::is_invocable_v<ByMember, float> && !std::is_invocable_v<ByMember, Vec3>);
    by_member(2.5f);
    by_lambda();
    EXPECT_EQ(counter->total, 12.5f);
    EXPECT_EQ(lambda_calls, 1);

    destroy_immediate(holder);
    by_member(1.0f);  // would write to freed memory, which the sanitizer reports
    by_lambda();
    EXPECT_EQ(lambda_calls, 1);
}

}  // namespace

#include "engine/input/keys.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/engine_fixture.h"

using namespace engine;

namespace {

// Hands the engine, at each poll, the events queued for that frame.
class QueuedKeys final : public KeySource {
public:
    std::vector<std::vector<KeyEvent>> frames;
    void poll(std::vector<KeyEvent>& events) override {
        if (_next < frames.size()) events.insert(events.end(), frames[_next].begin(), frames[_next].end());
        ++_next;
    }

private:
    size_t _next = 0;
};

class KeysTest : public testing_support::EngineTest {};

struct State {
    bool held, down, up;
    bool operator==(const State&) const = default;
};

State back() { return {keys().held(Key::Back), keys().went_down(Key::Back), keys().went_up(Key::Back)}; }

TEST_F(KeysTest, TheInputStageTurnsPressesAndReleasesIntoHeldKeysAndThisFramesEdges) {
    QueuedKeys source;
    source.frames = {
        {{Key::Back, true}},
        {},
        {{Key::Back, false}},
        {},
        {{Key::Back, true}, {Key::Back, false}},  // tapped within one frame
        {{Key::Escape, true}, {Key::Escape, true}},
    };
    keys().set_source(&source);
    const State expected[] = {
        {true, true, false},   {true, false, false}, {false, false, true},
        {false, false, false}, {false, true, true},  {false, false, false},
    };
    for (const State& want : expected) {
        run_frames(1);
        EXPECT_EQ(back(), want) << "frame " << engine::clock().frame_count();
    }
    // A repeated press is one press; other keys are apart.
    EXPECT_TRUE(keys().held(Key::Escape));
    EXPECT_TRUE(keys().went_down(Key::Escape));
    EXPECT_FALSE(keys().held(Key::F11));
}

TEST_F(KeysTest, NamesAreTheScriptNames) {
    for (Key key : {Key::Back, Key::Escape, Key::F11}) EXPECT_EQ(key_named(key_name(key)), key);
    EXPECT_EQ(key_named("Back"), std::nullopt);
    EXPECT_EQ(key_named(""), std::nullopt);
}

}  // namespace

#include "framework/commands/scmd.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/game_fixture.h"
#include "engine/core/log.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/game_object.h"
#include "framework/commands/scall_patterns.h"
#include "framework/ids/xxhash.h"
#include "framework/pools/srecyclable.h"

using namespace Vesper;

namespace {

class SCmdTest : public testing_support::GameTest {};

constexpr uint32_t ID = 12345;
constexpr uint32_t TREAT = XXHash::of("treat");

// Every overload with a missing id: what it logs (nullptr: nothing) and where its out value ends.
TEST_F(SCmdTest, MissingCommandsReportOrStaySilentAsTheirPatternSays) {
    std::any obj = std::make_shared<int>(1);
    STimelineRecord record;
    std::shared_ptr<World::RuntimeData> runtime;
    engine::GameObject* holder = engine::GameObject::create("r");
    SRecyclable& recyclable = *holder->add_component<SRecyclable>();
    std::string text = "kept?";
    struct Case {
        const char* pattern;
        std::function<void()> call;
    };
    const std::vector<Case> cases = {
        {"void", [] { SCmd::go(ID); }},
        {nullptr, [] { SCmd::go(ID, 3); }},
        {nullptr, [] { SCmd::go(ID, 3u); }},
        {"void str", [] { SCmd::go(ID, "s"); }},
        {"str int", [] { SCmd::go(ID, "s", 3); }},
        {"str int", [] { SCmd::go(ID, "s", 3u); }},
        {"bool int", [] { SCmd::go(ID, true, 3); }},
        {"bool int", [] { SCmd::go(ID, false, 3u); }},
        {"obj int", [&] { SCmd::go(ID, obj, 3); }},
        {"obj int", [&] { SCmd::go(ID, obj, 3u); }},
        {"obj obj", [&] { SCmd::go(ID, obj, obj); }},
        {"void string int out string", [&] { SCmd::go(ID, "s", 3, out(text)); }},
        {"void string int out string", [&] { SCmd::go(ID, "s", 3u, out(text)); }},
        {"void string int string", [] { SCmd::go(ID, "s", 3, "t"); }},
        {"void string int string", [] { SCmd::go(ID, "s", 3u, "t"); }},
        {"void string int string", [] { SCmd::go(ID, "s", "t", 3, "u"); }},
        {"void string int string", [] { SCmd::go(ID, "s", "t", 3u, "u"); }},
        {"void object", [&] { SCmd::go(ID, obj); }},
        {nullptr, [&] { SCmd::go(ID, record); }},
        {nullptr, [&] { SCmd::go(ID, recyclable); }},
        {nullptr, [&] { SCmd::go(ID, runtime); }},
    };
    for (const Case& c : cases) {
        engine::log::Capture capture;
        c.call();
        if (c.pattern) {
            ASSERT_EQ(capture.lines().size(), 1u) << c.pattern;
            EXPECT_EQ(capture.lines()[0].level, engine::log::Level::Info);
            EXPECT_EQ(capture.lines()[0].text, std::string("Interface not found for hash:, 12345, ") + c.pattern);
        } else {
            EXPECT_TRUE(capture.lines().empty());
        }
    }
    EXPECT_EQ(text, "");

    int32_t signed_out = 77;
    uint32_t unsigned_out = 77;
    engine::log::Capture capture;
    SCmd::go(ID, out(signed_out));
    SCmd::go(ID, out(unsigned_out));
    EXPECT_EQ(signed_out, -1);
    EXPECT_EQ(unsigned_out, 0u);
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(SCmdTest, TheReportWritesTheIdUnsigned) {
    engine::log::Capture capture;
    SCmd::go(4294967295u);
    EXPECT_TRUE(capture.contains("Interface not found for hash:, 4294967295, void"));
}

TEST_F(SCmdTest, HandlersGetTheirArgumentsAndWriteOutValues) {
    std::vector<std::string> calls;
    SCallPatterns::register_handler(ID, SCallPatterns::Void([&] { calls.push_back("void"); }));
    SCallPatterns::register_handler(
        ID, SCallPatterns::VoidInt([&](int32_t v) { calls.push_back("int " + std::to_string(v)); }));
    SCallPatterns::register_handler(
        ID, SCallPatterns::VoidUInt([&](uint32_t v) { calls.push_back("uint " + std::to_string(v)); }));
    SCallPatterns::register_handler(ID, SCallPatterns::VoidOutInt([](int32_t& v) { v = 42; }));
    SCallPatterns::register_handler(
        ID, SCallPatterns::VoidStrUIntStr([&](const std::string& a, uint32_t n, const std::string& b) {
            calls.push_back(a + std::to_string(n) + b);
        }));
    SCallPatterns::register_handler(
        ID, SCallPatterns::VoidStrIntOutStr(
                [](const std::string& s, int32_t n, std::string& o) { o = s + ":" + std::to_string(n); }));
    SCallPatterns::register_handler(
        ID, SCallPatterns::VoidObjObj([&](const std::any& a, const std::any& b) {
            calls.push_back(std::to_string(*std::any_cast<std::shared_ptr<int>>(a)) + std::any_cast<std::string>(b));
        }));

    SCmd::go(ID);
    SCmd::go(ID, -5);
    SCmd::go(ID, 4000000000u);
    int32_t value = 0;
    SCmd::go(ID, out(value));
    SCmd::go(ID, "a", 7u, "b");
    std::string text = "old";
    SCmd::go(ID, "n", 9, out(text));
    SCmd::go(ID, std::any(std::make_shared<int>(3)), std::any(std::string("x")));

    EXPECT_EQ(calls, (std::vector<std::string>{"void", "int -5", "uint 4000000000", "a7b", "3x"}));
    EXPECT_EQ(value, 42);
    EXPECT_EQ(text, "n:9");
}

TEST_F(SCmdTest, TimelineRecordsArePassedAsACopy) {
    SCallPatterns::register_handler(TREAT, SCallPatterns::VoidTMTimelineRecord([](STimelineRecord r) {
                                        EXPECT_EQ(r.s, "caller");
                                        r.s = "changed";
                                        r.i = 99;
                                    }));
    STimelineRecord record;
    record.s = "caller";
    SCmd::go(TREAT, record);
    EXPECT_EQ(record.s, "caller");
    EXPECT_EQ(record.i, 0);
}

TEST_F(SCmdTest, RecyclableAndRuntimeHandlersSeeTheCallersObject) {
    engine::GameObject* o = engine::GameObject::create("spark");
    SRecyclable* r = o->add_component<SRecyclable>();
    SRecyclable* seen = nullptr;
    int runtime_calls = 0;
    SCallPatterns::register_handler(ID, SCallPatterns::VoidSRecyclable([&](SRecyclable& got) { seen = &got; }));
    SCallPatterns::register_handler(
        ID, SCallPatterns::VoidWorldRuntimeData([&](const std::shared_ptr<World::RuntimeData>&) { ++runtime_calls; }));
    SCmd::go(ID, *r);
    SCmd::go(ID, std::shared_ptr<World::RuntimeData>());
    EXPECT_EQ(seen, r);
    EXPECT_EQ(runtime_calls, 1);
}

TEST_F(SCmdTest, SignedAndUnsignedArgumentsUseTheirOwnTables) {
    int calls = 0;
    SCallPatterns::register_handler(ID, SCallPatterns::VoidInt([&](int32_t) { ++calls; }));
    SCallPatterns::register_handler(ID + 1, SCallPatterns::VoidStrUInt([&](const std::string&, uint32_t) { ++calls; }));
    engine::log::Capture capture;
    SCmd::go(ID, 1u);
    SCmd::go(ID + 1, "s", 1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(capture.count("Interface not found for hash:, 12346, str int"), 1);
}

TEST_F(SCmdTest, DuplicateIdsAreRefusedPerTable) {
    int first = 0;
    SCallPatterns::register_handler(ID, SCallPatterns::Void([&] { ++first; }));
    EXPECT_THROW(SCallPatterns::register_handler(ID, SCallPatterns::Void([] {})), std::invalid_argument);
    EXPECT_NO_THROW(SCallPatterns::register_handler(ID, SCallPatterns::VoidStr([](const std::string&) {})));
    EXPECT_THROW(SCallPatterns::register_handler(ID + 1, SCallPatterns::Void()), std::invalid_argument);
    SCmd::go(ID);
    EXPECT_EQ(first, 1);
}

TEST_F(SCmdTest, HandlerErrorsReachTheCaller) {
    SCallPatterns::register_handler(ID,
                                    SCallPatterns::VoidStr([](const std::string& s) { throw std::runtime_error(s); }));
    EXPECT_THROW(SCmd::go(ID, "boom"), std::runtime_error);
}

// Probes of the registration seam: each registers one handler and notes that it ran.
std::vector<std::string>& registrations_run() {
    static std::vector<std::string> names;
    return names;
}
void register_first() {
    registrations_run().push_back("first");
    SCallPatterns::register_handler(ID, SCallPatterns::Void([] {}));
}
void register_second() {
    registrations_run().push_back("second");
    SCallPatterns::register_handler(ID + 1, SCallPatterns::Void([] {}));
}
void register_late() {
    registrations_run().push_back("late");
    SCallPatterns::register_handler(ID + 2, SCallPatterns::Void([] {}));
}

TEST_F(SCmdTest, RegistrationsRunOnceInTheOrderAddedAndALateOneAtOnce) {
    registrations_run().clear();
    SCallPatterns::add_registration(&register_first);
    SCallPatterns::add_registration(&register_second);
    SCallPatterns::add_registration(&register_first);  // kept once: a second run would refuse its id
    EXPECT_TRUE(SCallPatterns::i_void().empty());
    SCallPatterns::initialize();
    SCallPatterns::initialize();
    EXPECT_EQ(registrations_run(), (std::vector<std::string>{"first", "second"}));
    SCallPatterns::add_registration(&register_late);
    EXPECT_EQ(registrations_run(), (std::vector<std::string>{"first", "second", "late"}));
    EXPECT_EQ(SCallPatterns::i_void().size(), 3u);

    restart();
    registrations_run().clear();
    SCallPatterns::initialize();
    EXPECT_TRUE(registrations_run().empty());
    EXPECT_TRUE(SCallPatterns::i_void().empty());
}

TEST_F(SCmdTest, InitializeRunsOnceAndResetForgetsEverything) {
    EXPECT_FALSE(SCallPatterns::s_initialized());
    SCallPatterns::initialize();
    EXPECT_NO_THROW(SCallPatterns::initialize());
    EXPECT_TRUE(SCallPatterns::s_initialized());

    SCallPatterns::register_handler(ID, SCallPatterns::Void([] {}));
    restart();
    EXPECT_FALSE(SCallPatterns::s_initialized());
    EXPECT_TRUE(SCallPatterns::i_void().empty());
}

}  // namespace

#include "framework/chains/scall_chain.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "common/game_fixture.h"
#include "framework/core/key_not_found.h"
#include "framework/registry/sfog.h"

using Vesper::SCallChain;

namespace {

class SCallChainTest : public testing_support::GameTest {
protected:
    std::string log;
    std::function<void()> step(const std::string& name) {
        return [this, name] { log += name; };
    }
};

TEST_F(SCallChainTest, StopsOnAResumePointAndContinuesByName) {
    SCallChain chain;
    chain.add(step("A"));
    chain.add_resume("r");
    chain.add(step("B"));
    chain.go();
    EXPECT_EQ(log, "A");
    EXPECT_EQ(chain.index(), 1);
    chain.resume("r");
    EXPECT_EQ(log, "AB");
    EXPECT_EQ(chain.index(), 3);
    chain.go();  // a finished chain does nothing
    EXPECT_EQ(log, "AB");
}

TEST_F(SCallChainTest, AStepThatResumesItsOwnPointRunsEveryStepOnce) {
    SCallChain chain;
    chain.add([&] {
        log += "A";
        chain.resume("r");
    });
    chain.add_resume("r");
    chain.add(step("B"));
    chain.go();
    EXPECT_EQ(log, "AB");
    EXPECT_TRUE(chain.finished());
    chain.resume();
    EXPECT_EQ(log, "AB");
}

TEST_F(SCallChainTest, ResumeWithoutANameContinuesFromTheCurrentPoint) {
    SCallChain chain;
    chain.add(step("A"));
    chain.add_resume("first");
    chain.add_resume("second");
    chain.add(step("B"));
    chain.go();
    chain.resume("first");  // stops again on the next point
    EXPECT_EQ(log, "A");
    EXPECT_EQ(chain.index(), 2);
    chain.resume();
    EXPECT_EQ(log, "AB");
}

TEST_F(SCallChainTest, WithoutResumePointsOneGoRunsEverything) {
    SCallChain chain;
    for (const char* s : {"1", "2", "3"}) chain.add(step(s));
    chain.go();
    EXPECT_EQ(log, "123");
}

TEST_F(SCallChainTest, AddingANameAgainMovesIt) {
    SCallChain chain;
    chain.add_resume("r");
    chain.add(step("A"));
    chain.add_resume("r");
    chain.add(step("B"));
    chain.go();
    chain.resume("r");
    EXPECT_EQ(log, "B");
}

TEST_F(SCallChainTest, UnknownNamesThrowAndRunNothing) {
    SCallChain chain;
    chain.add(step("A"));
    EXPECT_THROW(chain.resume("missing"), Vesper::KeyNotFound);
    EXPECT_EQ(log, "");
    EXPECT_EQ(chain.index(), 0);
}

TEST_F(SCallChainTest, AFailingStepKeepsItsPositionAndTheErrorReachesTheCaller) {
    SCallChain chain;
    chain.add(step("A"));
    chain.add([] { throw std::runtime_error("load failed"); });
    chain.add(step("C"));
    EXPECT_THROW(chain.go(), std::runtime_error);
    EXPECT_EQ(chain.index(), 1);
    EXPECT_EQ(log, "A");
}

TEST_F(SCallChainTest, StepsMayAddStepsWhileRunning) {
    SCallChain chain;
    chain.add([&] {
        for (int i = 0; i < 100; ++i) chain.add(step("."));
        log += "A";
    });
    chain.go();
    EXPECT_EQ(log, "A" + std::string(100, '.'));
}

TEST_F(SCallChainTest, AChainMayDropItsLastOwnerInItsLastStep) {
    static constexpr uint32_t CHAIN_ID = 2977359246u;
    // Its own allocation, so that the chain's memory goes when its last owner does.
    std::shared_ptr<SCallChain> chain(new SCallChain());
    std::weak_ptr<SCallChain> watch = chain;
    chain->add(step("A"));
    chain->add_resume("level_data_loaded");
    chain->add([this] {
        Vesper::SFog::remove(CHAIN_ID);
        log += "B";
    });
    Vesper::SFog::add(CHAIN_ID, std::any(chain));
    chain->go();
    // Only the registry holds it now; a load callback resumes it through a plain pointer.
    SCallChain* resumer = chain.get();
    chain.reset();
    resumer->resume("level_data_loaded");
    EXPECT_EQ(log, "AB");
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(Vesper::SFog::has(CHAIN_ID));
}

}  // namespace

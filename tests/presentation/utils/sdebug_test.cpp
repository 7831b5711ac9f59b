#include "presentation/utils/sdebug.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "common/game_fixture.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/game_object.h"

using engine::log::Capture;
using engine::log::Level;

namespace {

class SdebugTest : public testing_support::GameTest {};

TEST_F(SdebugTest, PrepareOutputJoinsItemsAndNamesMissingOnesNull) {
    EXPECT_EQ(sdebug::prepare_output("a", nullptr, 3), "a, null, 3");
    EXPECT_EQ(sdebug::prepare_output(std::string("only")), "only");
    EXPECT_EQ(sdebug::prepare_output(), "");

    const char* no_text = nullptr;
    std::shared_ptr<int> no_record;
    std::optional<float> no_value;
    engine::GameObject* no_object = nullptr;
    EXPECT_EQ(sdebug::prepare_output(no_text, no_record, no_value, no_object, std::any{}),
              "null, null, null, null, null");

    engine::GameObject* tooth = engine::GameObject::create("Tooth");
    EXPECT_EQ(sdebug::prepare_output(tooth, &tooth->transform(), engine::Ref<engine::GameObject>(tooth)),
              "Tooth, Tooth, Tooth");
    EXPECT_EQ(sdebug::prepare_output(1.5f, true, engine::Vec3{1, 2.5f, -3}, std::make_shared<int>(4)),
              "1.5, true, (1, 2.5, -3), 4");
    EXPECT_EQ(sdebug::prepare_output(std::any(std::string("s")), std::any(7), std::any(0.25f), std::any('c')),
              "s, 7, 0.25, c");
}

TEST_F(SdebugTest, PrintAndErrorGoThroughTheLogAtTheirLevels) {
    Capture capture;
    sdebug::print("patient", 3);
    sdebug::print(42);
    sdebug::error("missing", nullptr);
    ASSERT_EQ(capture.lines().size(), 3u);
    EXPECT_EQ(capture.lines()[0].text, "patient, 3");
    EXPECT_EQ(capture.lines()[0].level, Level::Info);
    EXPECT_EQ(capture.lines()[1].text, "42");
    EXPECT_EQ(capture.lines()[2].text, "missing, null");
    EXPECT_EQ(capture.lines()[2].level, Level::Error);
}

TEST_F(SdebugTest, ThrowErrorCarriesTheItemsAsItsMessage) {
    try {
        sdebug::throw_error("bad tool", 7);
        FAIL() << "nothing was thrown";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "bad tool, 7");
    }
}

TEST_F(SdebugTest, PrintRandomLogsAValueInTheUnitRange) {
    Capture capture;
    sdebug::print_random();
    ASSERT_EQ(capture.lines().size(), 1u);
    const std::string& line = capture.lines()[0].text;
    const std::string prefix = "print_random, ";
    ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
    const float value = std::stof(line.substr(prefix.size()));
    EXPECT_GE(value, 0.0f);
    EXPECT_LE(value, 1.0f);
    engine::random().seed_with(engine::random().seed());
    EXPECT_EQ(value, engine::random().value()) << "the logged value is the generator's next draw, in full";
}

}  // namespace

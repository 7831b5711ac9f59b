// The game's command line: defaults, every flag, and the bad forms that end the run with status 2.
#include "app/headless/options.h"

#include <gtest/gtest.h>

namespace {

using app::HeadlessOptions;
using app::parse_options;

TEST(OptionsTest, DefaultsAreTenSecondsAtSixtyHertzWithSeedOne) {
    std::string error;
    const auto options = parse_options({"--headless"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->seed, 1u);
    EXPECT_EQ(options->frame_count(), 600);
    EXPECT_TRUE(options->report_file.empty());
}

TEST(OptionsTest, EveryFlagIsRead) {
    std::string error;
    const auto options = parse_options({"--headless", "--data-dir", "/d", "--package", "/p", "--seed", "42",
                                        "--seconds", "2.5", "--script", "s.json", "--report", "r.json"},
                                       error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->data_dir, "/d");
    EXPECT_EQ(options->package_dir, "/p");
    EXPECT_EQ(options->seed, 42u);
    EXPECT_EQ(options->frame_count(), 150);
    EXPECT_EQ(options->script_file, "s.json");
    EXPECT_EQ(options->report_file, "r.json");
    const auto frames = parse_options({"--frames", "7", "--headless"}, error);
    ASSERT_TRUE(frames) << error;
    EXPECT_EQ(frames->frame_count(), 7);
}

TEST(OptionsTest, HeadlessRunsTakeASizeAndHelpStandsAlone) {
    std::string error;
    const auto sized = parse_options({"--headless", "--size", "960x720"}, error);
    ASSERT_TRUE(sized) << error;
    EXPECT_EQ(sized->width, 960);
    EXPECT_EQ(sized->height, 720);
    EXPECT_EQ(sized->safe_insets, engine::Screen::Insets{});
    const auto notched = parse_options({"--screenshot", "a.png", "--safe-area", "0,141,63,141"}, error);
    ASSERT_TRUE(notched) << error;
    EXPECT_EQ(notched->safe_insets, (engine::Screen::Insets{0, 141, 63, 141}));
    const auto help = parse_options({"--help"}, error);
    ASSERT_TRUE(help) << error;
    EXPECT_TRUE(help->help);
}

TEST(OptionsTest, OnlyAPlayedGameWithoutSeedDrawsItsSeedFromTheSystem) {
    std::string error;
    // The deterministic default stays for headless runs; a given seed is kept exactly, in a window too.
    EXPECT_EQ(parse_options({"--headless"}, error)->seed, 1u);
    const auto seeded = parse_options({"--seed", "7"}, error);
    ASSERT_TRUE(seeded) << error;
    EXPECT_EQ(seeded->play_seed(), 7u);
    const auto window = parse_options({}, error);
    ASSERT_TRUE(window) << error;
    // Two draws of 64 bits from the system agree once in 2^64.
    EXPECT_NE(window->play_seed(), window->play_seed());
}

TEST(OptionsTest, ProceduresAreKeptInOrderAndAutoplayBoundsTheRunPerPatient) {
    std::string error;
    const auto options = parse_options({"--headless", "--autoplay", "3", "--procedure", "FoxBoyPatient=napkin; next",
                                        "--procedure", "*=brush, 99; ; sucker", "--procedure", "HareGirlPatient=next"},
                                       error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->autoplay, 3);
    const std::vector<std::pair<std::string, std::string>> expected{
        {"FoxBoyPatient", "napkin; next"}, {"*", "brush, 99; ; sucker"}, {"HareGirlPatient", "next"}};
    EXPECT_EQ(options->procedures, expected);
    EXPECT_EQ(options->frame_count(), 3 * 700 * 60);
    // A length given bounds the run too.
    EXPECT_EQ(parse_options({"--headless", "--autoplay", "3", "--frames", "9"}, error)->frame_count(), 9);
}

TEST(OptionsTest, TheModeFollowsTheFlags) {
    std::string error;
    const auto window = parse_options({"--data-dir", "/d", "--lang", "pl"}, error);
    ASSERT_TRUE(window) << error;
    EXPECT_EQ(window->mode, HeadlessOptions::Mode::Window);
    EXPECT_EQ(window->language, "pl");
    EXPECT_EQ(parse_options({"--headless"}, error)->mode, HeadlessOptions::Mode::Headless);
    const auto shot = parse_options(
        {"--screenshot", "a.png", "--size", "640x480", "--frames", "3", "--scene", "ContactSheet", "--lang", "tr"},
        error);
    ASSERT_TRUE(shot) << error;
    EXPECT_EQ(shot->mode, HeadlessOptions::Mode::Screenshot);
    EXPECT_EQ(shot->screenshot_file, "a.png");
    EXPECT_EQ(shot->width, 640);
    EXPECT_EQ(shot->height, 480);
    EXPECT_EQ(shot->frame_count(), 3);
    EXPECT_EQ(shot->scene, "ContactSheet");
    EXPECT_EQ(shot->language, "tr");
    // A screenshot takes the bot and the procedures as a headless run does.
    const auto played = parse_options(
        {"--screenshot", "a.png", "--autoplay", "2", "--procedure", "*=napkin", "--seconds", "30"}, error);
    ASSERT_TRUE(played) << error;
    EXPECT_EQ(played->autoplay, 2);
    EXPECT_EQ(played->procedures.size(), 1u);
    EXPECT_EQ(played->frame_count(), 1800);
}

TEST(OptionsTest, BadCommandLinesNameTheProblem) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    const std::vector<Case> cases{
        {{"--headless", "--frames", "10", "--seconds", "1"}, "--seconds and --frames cannot be given together"},
        {{"--headless", "--fast"}, "unknown flag --fast"},
        {{"--headless", "--seed"}, "--seed needs a value"},
        {{"--headless", "--seed", "-3"}, "--seed needs a whole number"},
        {{"--headless", "--seed", "12abc"}, "--seed needs a whole number"},
        {{"--headless", "--frames", "1.5"}, "--frames needs a whole number"},
        {{"--headless", "--seconds", "-1"}, "--seconds needs a number"},
        {{"--headless", "--seconds", "nan"}, "--seconds needs a number"},
        {{"--headless", "--report", ""}, "--report needs a value"},
        {{"--headless", "--seed", "1", "--seed", "2"}, "--seed is given twice"},
        {{"--frames", "5"}, "--frames needs --headless or --screenshot"},
        {{"--headless", "--screenshot", "a.png"}, "--headless and --screenshot cannot be given together"},
        {{"--screenshot", "a.png", "--report", "r.json"}, "--report is for --headless runs"},
        {{"--size", "640x480"}, "--size needs --headless or --screenshot"},
        {{"--headless", "--scene", "ContactSheet"}, "--scene is for --screenshot"},
        {{"--screenshot", "a.png", "--size", "640"}, "--size needs WIDTHxHEIGHT"},
        {{"--screenshot", "a.png", "--size", "0x480"}, "--size needs WIDTHxHEIGHT"},
        {{"--screenshot", "a.png", "--size", "9000x480"}, "--size needs WIDTHxHEIGHT"},
        {{"--safe-area", "0,0,0,0"}, "--safe-area needs --headless or --screenshot"},
        {{"--headless", "--safe-area", "0,141,63"}, "--safe-area needs TOP,RIGHT,BOTTOM,LEFT"},
        {{"--headless", "--safe-area", "0,141,63,141,5"}, "--safe-area needs TOP,RIGHT,BOTTOM,LEFT"},
        {{"--headless", "--safe-area", "0,-1,63,141"}, "--safe-area needs TOP,RIGHT,BOTTOM,LEFT"},
        {{"--headless", "--safe-area", "0,,63,141"}, "--safe-area needs TOP,RIGHT,BOTTOM,LEFT"},
        {{"--headless", "--safe-area", "0,9000,63,141"}, "--safe-area needs TOP,RIGHT,BOTTOM,LEFT"},
        {{"--headless", "--autoplay", "0"}, "--autoplay needs a number of patients from 1"},
        {{"--headless", "--autoplay", "many"}, "--autoplay needs a number of patients from 1"},
        {{"--autoplay", "3"}, "--autoplay needs --headless or --screenshot"},
        {{"--procedure", "*=napkin"}, "--procedure needs --headless or --screenshot"},
        {{"--draw-list", "d.json"}, "--draw-list needs --headless or --screenshot"},
        {{"--headless", "--draw-list", ""}, "--draw-list needs a value"},
        {{"--screenshot", "a.png", "--autoplay", "0"}, "--autoplay needs a number of patients from 1"},
        {{"--screenshot", "a.png", "--procedure", "Fox=napkin"}, "--procedure: no patient template \"Fox\""},
        {{"--headless", "--procedure", "napkin"}, "--procedure needs TEMPLATE=TEXT"},
        {{"--headless", "--procedure", "FoxBoy=napkin"}, "--procedure: no patient template \"FoxBoy\""},
        {{"--headless", "--procedure", "foxboypatient=napkin"}, "--procedure: no patient template"},
        {{"--headless", "--procedure", "*=brush,2,x"}, "--procedure for *: procedure step \"brush,2,x\""},
        {{"--headless", "--procedure", "*=drill,99999999999"}, "--procedure for *: procedure step"},
        {{"--headless", "--procedure", "*=napkin", "--procedure", "*=sucker"}, "--procedure for * is given twice"},
        {{"--headless", "--procedure", "*=napkin; frobnicate"},
         "--procedure for *: no tool \"frobnicate\" in the tray"},
        {{"--headless", "--procedure", "*=Napkin"}, "--procedure for *: no tool \"Napkin\" in the tray"},
        {{"--headless", "--procedure", "*="}, "--procedure for *: the procedure \"\" has no step"},
        {{"--headless", "--procedure", "*= ;, ;"}, "--procedure for *: the procedure \" ;, ;\" has no step"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parse_options(c.args, error)) << c.error;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "got: " << error;
    }
}

}  // namespace

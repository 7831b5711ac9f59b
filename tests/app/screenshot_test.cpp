// `fangwick --screenshot` as a user runs it, with no display: the same flags give the same bytes, a
// swipe or the autoplay bot changes them, the size flag (or a script's own screen) sizes the picture,
// and a window that cannot open ends the run with one line and status 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "common/process.h"
#include "common/temp_dir.h"

namespace {

std::string read_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class ScreenshotTest : public ::testing::Test {
protected:
    // Runs a screenshot over a fresh data folder (a first run: the consent dialog shows).
    testing_support::ProcessRun shoot(const std::string& name, const std::string& flags) {
        const auto data = dir.path() / ("data_" + name);
        return testing_support::run_process("env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(FANGWICK_GAME_PATH) +
                                            " --screenshot " + (dir.path() / name).string() + " --data-dir " +
                                            data.string() + " " + flags + " 2>&1");
    }
    testing_support::TempDir dir;
};

TEST_F(ScreenshotTest, SameFlagsSameBytesAndASwipeChangesThem) {
    ASSERT_EQ(shoot("a.png", "--seconds 4.5").status, 0);
    ASSERT_EQ(shoot("b.png", "--seconds 4.5").status, 0);
    const std::string a = read_bytes(dir.path() / "a.png");
    ASSERT_GT(a.size(), 1000u);
    EXPECT_EQ(a.substr(1, 3), "PNG");
    EXPECT_TRUE(a == read_bytes(dir.path() / "b.png"));

    // Accept the consent, then swipe the hallway to the left: the camera moves, so the picture does.
    const auto script = dir.path() / "swipe.json";
    std::ofstream(script) << R"({"actions": [
        {"at": 1.5, "tap": "PlayWindow/Content/GDPR/AcceptButton"},
        {"at": 3.0, "drag": {"from": [1000, 400], "to": [300, 400], "seconds": 0.4}}]})";
    ASSERT_EQ(shoot("swiped.png", "--seconds 4.5 --script " + script.string()).status, 0);
    EXPECT_TRUE(a != read_bytes(dir.path() / "swiped.png"));
}

TEST_F(ScreenshotTest, TheBotPlaysInTheRunAndThePictureIsTheFrameAtTheTimeGiven) {
    // Seed 7 sends an elephant to the surgery first; at 12 s it is in the chair, being treated.
    const std::string bot = "--size 160x90 --seed 7 --autoplay 1 ";
    ASSERT_EQ(shoot("at8.png", bot + "--seconds 8").status, 0);
    ASSERT_EQ(shoot("at12.png", bot + "--seconds 12").status, 0);
    ASSERT_EQ(shoot("at12_again.png", bot + "--seconds 12").status, 0);
    const std::string at12 = read_bytes(dir.path() / "at12.png");
    ASSERT_GT(at12.size(), 100u);
    EXPECT_TRUE(at12 != read_bytes(dir.path() / "at8.png"));
    EXPECT_TRUE(at12 == read_bytes(dir.path() / "at12_again.png"));

    // Without the bot nobody leaves the hallway; with another procedure the same moment looks different.
    ASSERT_EQ(shoot("idle12.png", "--size 160x90 --seed 7 --seconds 12").status, 0);
    EXPECT_TRUE(at12 != read_bytes(dir.path() / "idle12.png"));
    ASSERT_EQ(shoot("xray16.png", bot + "--seconds 16 --procedure '*=napkin; next; xray'").status, 0);
    ASSERT_EQ(shoot("own16.png", bot + "--seconds 16").status, 0);
    EXPECT_TRUE(read_bytes(dir.path() / "xray16.png") != read_bytes(dir.path() / "own16.png"));

    // Once its one patient is played the run ends, however long it was given.
    ASSERT_EQ(shoot("long.png", bot + "--seconds 200 --procedure '*=napkin'").status, 0);
    ASSERT_EQ(shoot("longer.png", bot + "--seconds 300 --procedure '*=napkin'").status, 0);
    EXPECT_TRUE(read_bytes(dir.path() / "long.png") == read_bytes(dir.path() / "longer.png"));

    // A bad value ends the run as it ends a headless one.
    EXPECT_EQ(shoot("bad.png", "--autoplay 0").status, 2);
}

TEST_F(ScreenshotTest, TheDrawListOfAHeadlessRunIsTheScreenshotsOwn) {
    // During a treatment, and after an autoplay run's last patient (the frame after it is the one drawn).
    const std::string moments[] = {"--seed 7 --autoplay 1 --seconds 12",
                                   "--seed 7 --autoplay 1 --seconds 200 --procedure '*=napkin'"};
    for (const std::string& flags : moments) {
        SCOPED_TRACE(flags);
        const auto shot_list = dir.path() / "shot.json", headless_list = dir.path() / "headless.json";
        ASSERT_EQ(shoot("shot.png", flags + " --draw-list " + shot_list.string()).status, 0);
        const testing_support::ProcessRun run = testing_support::run_process(
            std::string(FANGWICK_GAME_PATH) + " --headless --data-dir " + (dir.path() / "headless_data").string() +
            " " + flags + " --draw-list " + headless_list.string() + " 2>&1");
        ASSERT_EQ(run.status, 0) << run.output;
        const std::string text = read_bytes(shot_list);
        EXPECT_TRUE(text == read_bytes(headless_list));
        std::filesystem::remove_all(dir.path() / "headless_data");

        const auto list = nlohmann::json::parse(text);
        EXPECT_EQ(list["screen"], nlohmann::json::parse("[1280, 720]"));
        ASSERT_GT(list["items"].size(), 20u);
        const std::set<std::string> kinds{"sprite", "particle", "text", "shine", "fill"};
        for (const auto& item : list["items"]) {
            EXPECT_TRUE(kinds.contains(item["kind"].get<std::string>())) << item;
            EXPECT_EQ(item["rect"].size(), 4u) << item;
            EXPECT_TRUE(item["order"].is_number_integer() && item["alpha"].is_number()) << item;
            EXPECT_EQ(item["sprite"] == "",
                      item["kind"] == "text" || item["kind"] == "fill" || item["kind"] == "particle")
                << item;
        }
    }
}

TEST_F(ScreenshotTest, SizeGivesThePictureItsPixels) {
    ASSERT_EQ(shoot("small.png", "--frames 3 --size 320x200").status, 0);
    std::string png = read_bytes(dir.path() / "small.png");
    ASSERT_GT(png.size(), 24u);
    // The IHDR chunk's width and height, big-endian, at bytes 16 and 20.
    const auto be32 = [&](size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    EXPECT_EQ(be32(16), 320);
    EXPECT_EQ(be32(20), 200);

    // A script plays on its own screen, so the picture is that screen whatever --size says.
    const auto script = dir.path() / "screen.json";
    std::ofstream(script) << R"({"screen": [400, 300], "actions": [{"at": 0.02, "tap": [200, 150]}]})";
    ASSERT_EQ(shoot("scripted.png", "--frames 3 --size 320x200 --script " + script.string()).status, 0);
    png = read_bytes(dir.path() / "scripted.png");
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(be32(16), 400);
    EXPECT_EQ(be32(20), 300);
}

TEST_F(ScreenshotTest, AWindowThatCannotOpenEndsWithOneLineAndStatusOne) {
    const testing_support::ProcessRun run = testing_support::run_process(
        "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 " + std::string(FANGWICK_GAME_PATH) + " --data-dir " +
        (dir.path() / "data").string() + " 2>&1");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("no window can be opened"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("--screenshot"), std::string::npos) << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
}

}  // namespace

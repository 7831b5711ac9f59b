// What the child sees of a reward, read from the frames' draw lists (as --draw-list writes them) while
// the bot plays: confetti drawn over the surgery in pieces big enough to see, the big confetti of a
// finished patient on screen, and the tool to use next shining among the other tools of its group.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/headless/headless_game.h"
#include "app/headless/patient_log.h"
#include "common/temp_dir.h"
#include "dental/dental_tool.h"
#include "dental/detail/model_support.h"
#include "dental/treatment.h"
#include "engine/render/draw_list_builder.h"
#include "engine/render/draw_list_json.h"
#include "engine/render/sprite_catalogue.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/package.h"

namespace {

using Json = nlohmann::json;

class RewardDrawingTest : public ::testing::Test {
protected:
    // Seed 7 sends an elephant to the chair first; the bot plays it through `procedure`.
    void start(const std::string& procedure, int patients = 1) {
        app::HeadlessOptions options;
        options.headless = true;
        options.data_dir = dir.str();
        options.package_dir = FANGWICK_TEST_PACKAGE_DIR;
        options.seed = 7;
        options.autoplay = patients;
        options.procedures = {{app::HeadlessOptions::EVERY_PATIENT, procedure}};
        game = std::make_unique<app::HeadlessGame>(options);
        std::string error;
        ASSERT_TRUE(game->prepare(error)) << error;
        game->load();
        ASSERT_TRUE(catalogue.load(engine::package().resources_dir() / "Textures" / "atlas.json"));
        builder = std::make_unique<engine::DrawListBuilder>(catalogue);
    }

    // Steps one frame and reads the frame as the dump gives it.
    Json frame() {
        game->step();
        return Json::parse(engine::draw_list_json(builder->build()));
    }

    static bool on_screen(const Json& item) {
        const Json& r = item["rect"];
        return r[0] >= 0.0 && r[1] >= 0.0 && r[0].get<double>() + r[2].get<double>() <= 1280.0 &&
               r[1].get<double>() + r[3].get<double>() <= 720.0;
    }

    testing_support::TempDir dir;
    std::unique_ptr<app::HeadlessGame> game;
    engine::SpriteCatalogue catalogue;
    std::unique_ptr<engine::DrawListBuilder> builder;
};

TEST_F(RewardDrawingTest, ConfettiIsDrawnOverTheSurgeryInPiecesAChildSees) {
    // The napkin's small confetti at the patient, then the big confetti of the finished patient.
    start("napkin");
    int frames_with_confetti = 0, most_on_screen = 0;
    for (int64_t f = 0; f < 60 * 40 && !game->autoplay_done(); ++f) {
        const Json list = frame();
        const Json& items = list["items"];
        size_t last_background = 0;
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i]["layer"] == "Background") last_background = i;
        int on_screen_now = 0, particles = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            const Json& item = items[i];
            if (item["kind"] != "particle") continue;
            ++particles;
            ASSERT_GT(i, last_background) << "a piece of confetti under the room: " << item;
            EXPECT_EQ(item["layer"], "Tools") << item;
            if (item["alpha"] >= 0.5) {
                EXPECT_GE(item["rect"][2].get<double>(), 16.0) << "too small to see: " << item;
            }
            if (on_screen(item)) ++on_screen_now;
        }
        frames_with_confetti += particles > 0;
        most_on_screen = std::max(most_on_screen, on_screen_now);
    }
    EXPECT_TRUE(game->autoplay_done());
    EXPECT_GT(frames_with_confetti, 60);
    // The big confetti: well over a hundred pieces inside the screen at once.
    EXPECT_GE(most_on_screen, 100);
}

TEST_F(RewardDrawingTest, EveryPatientOfASessionGetsItsConfettiNotOnlyTheFirstFew) {
    // Each finished patient reloads the scene: the effects' pools must give copies again afterwards.
    constexpr int PATIENTS = 6;
    start("napkin", PATIENTS);
    std::vector<int> most_on_screen(PATIENTS, 0);
    for (int64_t f = 0; f < 60 * 40 * PATIENTS && !game->autoplay_done(); ++f) {
        // A patient counts as finished once the next hallway shows, so its celebration is counted as its own.
        const auto patient = static_cast<size_t>(game->patients().finished_count());
        if (f % 4 != 0 || patient >= most_on_screen.size()) {
            game->step();
            continue;
        }
        const Json list = frame();
        int on_screen_now = 0;
        for (const Json& item : list["items"]) on_screen_now += item["kind"] == "particle" && on_screen(item);
        most_on_screen[patient] = std::max(most_on_screen[patient], on_screen_now);
    }
    ASSERT_TRUE(game->autoplay_done());
    for (size_t p = 0; p < most_on_screen.size(); ++p) EXPECT_GE(most_on_screen[p], 100) << "patient " << p + 1;
}

TEST_F(RewardDrawingTest, TheToolToUseNextShinesAndTheOthersInItsGroupDoNot) {
    start("rinse,1,2; brush,1,2; next; napkin");
    int frames_checked = 0;
    for (int64_t f = 0; f < 60 * 30 && !game->autoplay_done(); ++f) {
        const Json list = frame();
        Treatment* treatment = dental_detail::current_treatment();
        if (!treatment || !treatment->next_tool || !treatment->next_tool->sprite_renderer) continue;
        const Json& items = list["items"];
        int tools = 0;
        for (const Json& item : items)
            tools += item["kind"] == "sprite" && item["sprite"].get<std::string>().starts_with("Surgery/Tools/");
        if (tools < 2) continue;
        ++frames_checked;
        const std::string next = treatment->next_tool->sprite_renderer->sprite();
        int shines = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i]["kind"] != "shine") continue;
            ++shines;
            EXPECT_EQ(items[i]["sprite"], next) << "frame " << f;
            // Right over the tool's own sprite.
            ASSERT_GT(i, 0u);
            EXPECT_EQ(items[i - 1]["sprite"], next);
            EXPECT_EQ(items[i - 1]["rect"], items[i]["rect"]);
            EXPECT_EQ(items[i - 1]["layer"], items[i]["layer"]);
        }
        ASSERT_EQ(shines, 1) << "frame " << f << ", next tool " << next;
    }
    // Both tools of the first group are asked for in turn while the two lie in the tray.
    EXPECT_GT(frames_checked, 60);
}

}  // namespace

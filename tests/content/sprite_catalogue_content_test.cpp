// Every sprite name the content draws is in the art catalogue: the scenes' sprite renderers and
// interface images, and every template's. A name the catalogue lacks fails here, naming it.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "common/game_fixture.h"
#include "common/process.h"
#include "content/scenes/contact_sheet_scene.h"
#include "content/scenes/game_content.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "ui/sound_on_off_button.h"

namespace {

class SpriteNamesTest : public testing_support::GameTest {};

void collect(const engine::GameObject& root, std::set<std::string>& names) {
    std::vector<engine::SpriteRenderer*> sprites;
    root.get_components_in_children(sprites, true);
    for (const auto* s : sprites)
        if (!s->sprite().empty()) names.insert(s->sprite());
    std::vector<engine::Image*> images;
    root.get_components_in_children(images, true);
    for (const auto* i : images)
        if (!i->sprite().empty()) names.insert(i->sprite());
    std::vector<SoundOnOffButton*> toggles;
    root.get_components_in_children(toggles, true);
    for (const auto* t : toggles) names.insert({t->soundOnSprite, t->soundOffSprite});
}

TEST_F(SpriteNamesTest, EveryNameTheContentDrawsIsCatalogued) {
    std::ifstream in(std::filesystem::path(FANGWICK_SOURCE_DIR) / "assets" / "art" / "catalogue.json");
    const nlohmann::json catalogue = nlohmann::json::parse(in);
    content::register_game_content();
    std::set<std::string> names;
    for (const engine::GameObject* t : engine::resources().load_all_templates("")) collect(*t, names);
    for (const char* scene : {content::GAME_SCENE, content::LOADING_SCENE, content::CONTACT_SHEET_SCENE}) {
        engine::scenes().load(scene);
        engine::scenes().for_each_root([&](engine::GameObject& root) { collect(root, names); });
    }
    EXPECT_GT(names.size(), 100u);
    for (const std::string& name : names) EXPECT_TRUE(catalogue["sprites"].contains(name)) << name;
}

// No sprite of the shipped game falls back to a flat shape: every catalogue entry has its drawing.
TEST(SpriteArt, EverySpriteHasItsDrawing) {
    std::ifstream in(std::filesystem::path(FANGWICK_SOURCE_DIR) / "assets" / "art" / "catalogue.json");
    const nlohmann::json catalogue = nlohmann::json::parse(in);
    for (const auto& [name, entry] : catalogue["sprites"].items()) EXPECT_TRUE(entry.contains("svg")) << name;
}

// The checked-in drawings are what the construction code draws: an SVG edited by hand, or code changed
// without rerunning it, fails here naming the file.
TEST(SpriteArt, CheckedInDrawingsMatchTheirConstructionCode) {
    const auto tool = std::filesystem::path(FANGWICK_SOURCE_DIR) / "assets" / "art" / "tools" / "draw_art.py";
    const testing_support::ProcessRun run = testing_support::run_process("python3 " + tool.string() + " --check 2>&1");
    EXPECT_EQ(run.status, 0) << run.output;
}

}  // namespace

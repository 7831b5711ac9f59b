// The sprite catalogue: frames on atlas pages with their page coordinates, sprites without art drawn
// flat in a colour of their own (each named once), bad entries and bad indexes drawn flat with a line.
#include "engine/render/sprite_catalogue.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/shapes_page.h"

namespace {

constexpr const char* INDEX = R"({
  "pages": [{"file": "atlas_1.png", "size": [200, 100]}],
  "sprites": {
    "UI/popup": {"page": 1, "rect": [100, 0, 100, 50], "pivot": [0.5, 0.5], "border": [10, 20, 10, 20],
                 "core": [10, 4, 80, 42]},
    "UI/thin": {"page": 1, "rect": [100, 0, 100, 50], "core": [10, 4, 2, 42]},
    "UI/outside": {"page": 1, "rect": [100, 0, 100, 50], "core": [10, 4, 91, 42]},
    "Blocks/floor": {"page": 1, "rect": [0, 50, 200, 50], "pixels_per_unit": 50, "opaque": true},
    "Blocks/odd": {"page": 1, "rect": [0, 50, 200, 50], "opaque": "yes"},
    "Characters/FoxBoy/body": {"size": [140, 100], "pivot": [0.5, 0]},
    "UI/broken": {"page": 3, "rect": [0, 0, 10, 10]}}})";

TEST(SpriteCatalogueTest, FramesOnPagesHaveTheirPlaceAndSize) {
    engine::SpriteCatalogue catalogue;
    ASSERT_TRUE(catalogue.load_text(INDEX, "/art", "test"));
    ASSERT_EQ(catalogue.pages().size(), 1u);
    EXPECT_EQ(catalogue.pages()[0].file, std::filesystem::path("/art/atlas_1.png"));
    const engine::SpriteFrame& popup = catalogue.resolve("UI/popup");
    EXPECT_FALSE(popup.flat);
    EXPECT_EQ(popup.page, 1);
    EXPECT_EQ(popup.uv, (engine::Rect{0.5f, 0.0f, 0.5f, 0.5f}));
    EXPECT_TRUE(popup.sliced());
    EXPECT_EQ(popup.border[1], 20.0f);
    EXPECT_EQ(catalogue.resolve("Blocks/floor").world_size(), (engine::Vec2{4.0f, 1.0f}));
    EXPECT_TRUE(catalogue.resolve("Blocks/floor").opaque);
    EXPECT_FALSE(popup.opaque) << "a sprite is opaque only when the index says so";
    // Its core on the page, a texel in from the index's on every side; one too thin for that has none.
    EXPECT_EQ(popup.core, (engine::Rect{111.0f / 200, 5.0f / 100, 78.0f / 200, 40.0f / 100}));
    EXPECT_EQ(catalogue.resolve("UI/thin").core.width, 0.0f);
    EXPECT_EQ(catalogue.resolve("Blocks/floor").core.width, 0.0f);
}

TEST(SpriteCatalogueTest, SpritesWithoutArtAreFlatAndNamedOnce) {
    engine::SpriteCatalogue catalogue;
    engine::log::Capture log;
    ASSERT_TRUE(catalogue.load_text(INDEX, "/art", "test"));
    EXPECT_EQ(log.count("UI/broken"), 1) << "a page the index lacks is an error, drawn flat";
    EXPECT_EQ(log.count("Blocks/odd"), 1) << "opaque is true or false";
    EXPECT_EQ(log.count("UI/outside"), 1) << "a core lies inside its sprite";
    const engine::SpriteFrame& body = catalogue.resolve("Characters/FoxBoy/body");
    catalogue.resolve("Characters/FoxBoy/body");
    EXPECT_TRUE(body.flat);
    EXPECT_EQ(body.page, engine::SHAPES_PAGE);
    EXPECT_EQ(body.world_size(), (engine::Vec2{1.4f, 1.0f}));
    EXPECT_EQ(body.flat_color, engine::flat_color_for("Characters/FoxBoy/body"));
    EXPECT_NE(body.flat_color, engine::flat_color_for("Characters/FoxGirl/body"));
    EXPECT_EQ(log.count("Characters/FoxBoy/body"), 1);

    catalogue.resolve("Nowhere/at_all");
    catalogue.resolve("Nowhere/at_all");
    EXPECT_EQ(log.count("Nowhere/at_all"), 1);
    EXPECT_TRUE(catalogue.resolve("Nowhere/at_all").flat);
}

TEST(SpriteCatalogueTest, AnUnusableIndexLeavesEverySpriteFlat) {
    for (const char* text : {"", "[]", R"({"sprites": 3})", R"({"pages": [{"file": 1}], "sprites": {}})",
                             // A page file outside the art folder is never opened.
                             R"({"pages": [{"file": "../../etc/atlas.png", "size": [8, 8]}], "sprites": {}})",
                             R"({"pages": [{"file": "/tmp/atlas.png", "size": [8, 8]}], "sprites": {}})"}) {
        engine::SpriteCatalogue catalogue;
        engine::log::Capture log;
        EXPECT_FALSE(catalogue.load_text(text, "/art", "bad index")) << text;
        EXPECT_EQ(log.count("bad index"), 1) << text;
        EXPECT_TRUE(catalogue.resolve("UI/popup").flat);
    }
}

}  // namespace

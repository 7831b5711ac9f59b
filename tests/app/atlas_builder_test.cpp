// The art build's packing step: sprites with art are packed onto a page and listed with their place,
// sprites without art are listed flat, the first frame's sprites get pages of their own, and a missing
// or wrong source fails naming the file.
#include "app/atlas/atlas_builder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/temp_dir.h"
#include "engine/render/qoi.h"

namespace {

class AtlasBuilderTest : public ::testing::Test {
protected:
    // A catalogue over the real rasterised sources of the build (the popup, the accept button and the
    // hallway floor's end, whose every pixel is opaque).
    app::AtlasBuildOptions options(const std::string& catalogue_text) {
        app::AtlasBuildOptions o;
        o.catalogue = dir.path() / "catalogue.json";
        std::ofstream(o.catalogue) << catalogue_text;
        std::filesystem::create_directories(dir.path() / "UI");
        std::filesystem::create_directories(dir.path() / "Blocks" / "Hallway");
        for (const char* svg : {"UI/popup.svg", "UI/button_accept.svg", "Blocks/Hallway/floor_end.svg"})
            std::ofstream(dir.path() / svg) << "<svg/>";  // only its presence is checked here
        o.png_dir = std::filesystem::path(FANGWICK_TEST_BINARY_DIR) / "assets" / "art" / "png";
        o.out_dir = dir.path() / "out";
        return o;
    }
    testing_support::TempDir dir;
};

TEST_F(AtlasBuilderTest, PacksArtAndListsTheRestFlat) {
    const app::AtlasBuildResult r = app::build_atlas(options(R"({"sprites": {
        "UI/popup": {"size": [192, 192], "border": [64, 64, 64, 64], "svg": "UI/popup.svg"},
        "UI/button_accept": {"size": [360, 100], "svg": "UI/button_accept.svg"},
        "UI/hand": {"size": [160, 160], "pivot": [0.5, 0]},
        "Blocks/floor_end": {"size": [224, 96], "svg": "Blocks/Hallway/floor_end.svg"}}})"));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.pages, 1);
    EXPECT_EQ(r.packed, 3);
    EXPECT_EQ(r.flat, 1);
    std::ifstream in(dir.path() / "out" / "atlas.json");
    const nlohmann::json index = nlohmann::json::parse(in);
    EXPECT_EQ(index["sprites"]["UI/hand"]["size"], nlohmann::json::parse("[160, 160]"));
    EXPECT_FALSE(index["sprites"]["UI/hand"].contains("page"));
    const auto& popup = index["sprites"]["UI/popup"];
    EXPECT_EQ(popup["page"], 1);
    EXPECT_EQ(popup["border"], nlohmann::json::parse("[64, 64, 64, 64]"));
    // The two packed rectangles do not overlap and keep a pixel of padding.
    const auto& a = popup["rect"];
    const auto& b = index["sprites"]["UI/button_accept"]["rect"];
    const bool apart =
        a[0].get<int>() + a[2].get<int>() < b[0].get<int>() || b[0].get<int>() + b[2].get<int>() < a[0].get<int>() ||
        a[1].get<int>() + a[3].get<int>() < b[1].get<int>() || b[1].get<int>() + b[3].get<int>() < a[1].get<int>();
    EXPECT_TRUE(apart);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "out" / "atlas_1.qoi"));
    // Only art without a transparent pixel is marked opaque (the popup's and the button's corners are not).
    EXPECT_EQ(index["sprites"]["Blocks/floor_end"].value("opaque", false), true);
    for (const char* name : {"UI/popup", "UI/button_accept", "UI/hand"})
        EXPECT_FALSE(index["sprites"][name].contains("opaque")) << name;
}

// A sprite with see-through edges gets its largest opaque rectangle as its core: every pixel of it opaque
// on the page, and none of its sides can move out a pixel without taking in a see-through one (the
// largest rectangle is one no side of which can grow). An opaque sprite needs none.
TEST_F(AtlasBuilderTest, ASpriteWithSeeThroughEdgesGetsItsLargestOpaqueRectangle) {
    const app::AtlasBuildResult r = app::build_atlas(options(R"({"sprites": {
        "UI/popup": {"size": [192, 192], "svg": "UI/popup.svg"},
        "UI/button_accept": {"size": [360, 100], "svg": "UI/button_accept.svg"},
        "Blocks/floor_end": {"size": [224, 96], "svg": "Blocks/Hallway/floor_end.svg"}}})"));
    ASSERT_TRUE(r.ok) << r.error;
    std::ifstream in(dir.path() / "out" / "atlas.json");
    const nlohmann::json index = nlohmann::json::parse(in);
    EXPECT_FALSE(index["sprites"]["Blocks/floor_end"].contains("core"));
    engine::QoiReader page = engine::QoiReader::from_file(dir.path() / "out" / "atlas_1.qoi");
    ASSERT_TRUE(page.ok());
    std::vector<uint8_t> rgba(static_cast<size_t>(page.width()) * static_cast<size_t>(page.height()) * 4);
    ASSERT_TRUE(page.read_rows(page.height(), rgba.data()));
    for (const char* name : {"UI/popup", "UI/button_accept"}) {
        const nlohmann::json& sprite = index["sprites"][name];
        ASSERT_TRUE(sprite.contains("core")) << name;
        const int sx = sprite["rect"][0], sy = sprite["rect"][1], sw = sprite["rect"][2], sh = sprite["rect"][3];
        const int x = sprite["core"][0], y = sprite["core"][1], w = sprite["core"][2], h = sprite["core"][3];
        EXPECT_GE(static_cast<int64_t>(w) * h * 4, static_cast<int64_t>(sw) * sh) << name;
        // Whether every sprite pixel of [x0, x1) x [y0, y1) (in the sprite's pixels) is opaque.
        const auto opaque = [&](int x0, int y0, int x1, int y1) {
            for (int py = y0; py < y1; ++py)
                for (int px = x0; px < x1; ++px)
                    if (rgba[(static_cast<size_t>(sy + py) * static_cast<size_t>(page.width()) +
                              static_cast<size_t>(sx + px)) *
                                 4 +
                             3] != 255)
                        return false;
            return true;
        };
        EXPECT_TRUE(opaque(x, y, x + w, y + h)) << name;
        EXPECT_TRUE(x == 0 || !opaque(x - 1, y, x, y + h)) << name;
        EXPECT_TRUE(y == 0 || !opaque(x, y - 1, x + w, y)) << name;
        EXPECT_TRUE(x + w == sw || !opaque(x + w, y, x + w + 1, y + h)) << name;
        EXPECT_TRUE(y + h == sh || !opaque(x, y + h, x + w, y + h + 1)) << name;
    }
}

// Sprites under one top folder are drawn together, so they share a page where they fit whole: "Dialog"
// fills most of a small page, "Hud" cannot join it and opens the next, and "Room" still fits beside "Hud".
// Packing by height alone would put both popups first and split the dialog's buttons over two pages.
TEST_F(AtlasBuilderTest, AGroupOfSpritesSharesOnePage) {
    app::AtlasBuildOptions o = options(R"({"sprites": {
        "Dialog/a": {"size": [360, 100], "svg": "UI/button_accept.svg"},
        "Dialog/b": {"size": [360, 100], "svg": "UI/button_accept.svg"},
        "Dialog/c": {"size": [360, 100], "svg": "UI/button_accept.svg"},
        "Hud/a": {"size": [192, 192], "svg": "UI/popup.svg"},
        "Hud/b": {"size": [192, 192], "svg": "UI/popup.svg"},
        "Room/a": {"size": [360, 100], "svg": "UI/button_accept.svg"}}})");
    o.page_size = 400;
    const app::AtlasBuildResult r = app::build_atlas(o);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.pages, 2);
    std::ifstream in(dir.path() / "out" / "atlas.json");
    const nlohmann::json sprites = nlohmann::json::parse(in)["sprites"];
    for (const char* name : {"Dialog/a", "Dialog/b", "Dialog/c"}) EXPECT_EQ(sprites[name]["page"], 1) << name;
    for (const char* name : {"Hud/a", "Hud/b", "Room/a"}) EXPECT_EQ(sprites[name]["page"], 2) << name;
}

// Backdrops (here any sprite over 30000 pixels) get a page each, after the folder's other sprites, which
// keep one page together; a backdrop the first frame draws stays on the start page.
TEST_F(AtlasBuilderTest, EachBackdropHasAPageOfItsOwn) {
    app::AtlasBuildOptions o = options(R"({"start": ["Hall/"], "sprites": {
        "Hall/wall": {"size": [360, 100], "svg": "UI/button_accept.svg"},
        "Office/a_room": {"size": [360, 100], "svg": "UI/button_accept.svg"},
        "Office/b_chair": {"size": [224, 96], "svg": "Blocks/Hallway/floor_end.svg"},
        "Office/c_room": {"size": [192, 192], "svg": "UI/popup.svg"},
        "Office/d_lamp": {"size": [224, 96], "svg": "Blocks/Hallway/floor_end.svg"}}})");
    o.page_size = 1024;
    o.backdrop_pixels = 30000;
    const app::AtlasBuildResult r = app::build_atlas(o);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.pages, 4);
    std::ifstream in(dir.path() / "out" / "atlas.json");
    const nlohmann::json index = nlohmann::json::parse(in);
    const nlohmann::json& sprites = index["sprites"];
    EXPECT_EQ(sprites["Hall/wall"]["page"], 1);
    EXPECT_EQ(index["pages"][0].value("start", false), true);
    EXPECT_EQ(sprites["Office/b_chair"]["page"], 2);
    EXPECT_EQ(sprites["Office/d_lamp"]["page"], 2);
    EXPECT_EQ(sprites["Office/a_room"]["page"], 3);
    EXPECT_EQ(sprites["Office/c_room"]["page"], 4);
    EXPECT_EQ(index["pages"][3]["size"], nlohmann::json::parse("[194, 194]")) << "cut to the backdrop";
}

// An "apart" group keeps pages of its own, taking each sprite by its longest prefix: the fox's parts share
// one page, the other office sprites another, however the names interleave; "Hud" shares with no group.
TEST_F(AtlasBuilderTest, AnApartGroupHasPagesOfItsOwn) {
    const app::AtlasBuildResult r = app::build_atlas(options(R"({"apart": ["Office/", "Office/Fox/"], "sprites": {
        "Hud/a": {"size": [224, 96], "svg": "Blocks/Hallway/floor_end.svg"},
        "Office/Eyes/a": {"size": [224, 96], "svg": "Blocks/Hallway/floor_end.svg"},
        "Office/Fox/a": {"size": [360, 100], "svg": "UI/button_accept.svg"},
        "Office/Fox/b": {"size": [224, 96], "svg": "Blocks/Hallway/floor_end.svg"},
        "Office/Mouth/a": {"size": [192, 192], "svg": "UI/popup.svg"}}})"));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.pages, 3);
    std::ifstream in(dir.path() / "out" / "atlas.json");
    const nlohmann::json sprites = nlohmann::json::parse(in)["sprites"];
    EXPECT_EQ(sprites["Hud/a"]["page"], 1);
    EXPECT_EQ(sprites["Office/Eyes/a"]["page"], 2);
    EXPECT_EQ(sprites["Office/Mouth/a"]["page"], 2);
    EXPECT_EQ(sprites["Office/Fox/a"]["page"], 3);
    EXPECT_EQ(sprites["Office/Fox/b"]["page"], 3);
}

// The first frame's sprites (the catalogue's "start" prefixes) come first on a page of their own marked
// "start", however the names sort; the other pages are not marked. Pages are only as high as their sprites
// need: the wide room takes a shelf across the top and the popup goes beneath it.
TEST_F(AtlasBuilderTest, TheFirstFramesSpritesHaveAStartPageOfTheirOwn) {
    app::AtlasBuildOptions o = options(R"({"start": ["Hud/", "Room/b"], "sprites": {
        "Dialog/a": {"size": [360, 100], "svg": "UI/button_accept.svg"},
        "Hud/a": {"size": [192, 192], "svg": "UI/popup.svg"},
        "Room/a": {"size": [360, 100], "svg": "UI/button_accept.svg"},
        "Room/b": {"size": [360, 100], "svg": "UI/button_accept.svg"}}})");
    o.page_size = 400;
    const app::AtlasBuildResult r = app::build_atlas(o);
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.pages, 2);
    std::ifstream in(dir.path() / "out" / "atlas.json");
    const nlohmann::json index = nlohmann::json::parse(in);
    for (const char* name : {"Hud/a", "Room/b"}) EXPECT_EQ(index["sprites"][name]["page"], 1) << name;
    for (const char* name : {"Dialog/a", "Room/a"}) EXPECT_EQ(index["sprites"][name]["page"], 2) << name;
    EXPECT_EQ(index["pages"][0].value("start", false), true);
    EXPECT_FALSE(index["pages"][1].contains("start"));
    EXPECT_EQ(index["pages"][0]["size"][1], 102 + 194) << "a shelf of 102 rows and the popup's 194 beneath";
    EXPECT_EQ(index["sprites"]["Room/b"]["rect"][1], 1);
    EXPECT_EQ(index["sprites"]["Hud/a"]["rect"][1], 103);
}

TEST_F(AtlasBuilderTest, ABadSourceFailsNamingTheFile) {
    struct Case {
        const char* catalogue;
        const char* named;
    };
    const Case cases[] = {
        {R"({"sprites": {"UI/gone": {"size": [10, 10], "svg": "UI/gone.svg"}}})", "UI/gone.svg: missing"},
        {R"({"sprites": {"UI/popup": {"size": [100, 100], "svg": "UI/popup.svg"}}})",
         "UI/popup.svg: is 192x192 pixels, the catalogue says 100x100"},
        {R"({"sprites": {"UI/popup": {"svg": "UI/popup.svg"}}})", "sprite \"UI/popup\" needs a size"},
        {R"({"sprites": {"UI/big": {"size": [4000, 10], "svg": "UI/popup.svg"}}})", "UI/popup.svg: is 192x192"},
        {R"({"start": ["UI/", 3], "sprites": {}})", "\"start\" lists sprite name prefixes"},
    };
    for (const Case& c : cases) {
        const app::AtlasBuildResult r = app::build_atlas(options(c.catalogue));
        EXPECT_FALSE(r.ok) << c.catalogue;
        EXPECT_NE(r.error.find(c.named), std::string::npos) << r.error;
    }
}

}  // namespace

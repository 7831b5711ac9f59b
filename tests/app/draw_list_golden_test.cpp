// The hallway with the consent dialog, as the engine hands it to a renderer: the draw list's size, its
// order (world by sorting layer, order and tree order, then the interface) and a few items' corners and
// colours are pinned, so a drawing regression shows without pixels; and the same frame as its dump gives it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "app/headless/headless_game.h"
#include "common/temp_dir.h"
#include "engine/render/draw_list_builder.h"
#include "engine/render/draw_list_json.h"
#include "engine/render/sprite_catalogue.h"
#include "engine/resources/package.h"

namespace {

class DrawListGoldenTest : public ::testing::Test {
protected:
    testing_support::TempDir dir;
};

struct Golden {
    const char* what;
    engine::DrawItem::Kind kind;
    int page;
    engine::Vec2 top_left, bottom_right;  // corners[1] and corners[3]
    uint32_t rgba;
};

// The first item of the list that matches `golden`'s kind, page and corners.
const engine::DrawItem* find(const engine::DrawList& list, const Golden& golden) {
    for (const engine::DrawItem& item : list.items) {
        const bool near = std::abs(item.corners[1].x - golden.top_left.x) < 0.1f &&
                          std::abs(item.corners[1].y - golden.top_left.y) < 0.1f &&
                          std::abs(item.corners[3].x - golden.bottom_right.x) < 0.1f &&
                          std::abs(item.corners[3].y - golden.bottom_right.y) < 0.1f;
        if (near && item.kind == golden.kind && item.page == golden.page) return &item;
    }
    return nullptr;
}

uint32_t rgba(engine::Color32 c) {
    return (uint32_t{c.r} << 24) | (uint32_t{c.g} << 16) | (uint32_t{c.b} << 8) | uint32_t{c.a};
}

TEST_F(DrawListGoldenTest, HallwayWithTheConsentDialog) {
    app::HeadlessOptions options;
    options.headless = true;
    options.data_dir = dir.path().string();
    options.package_dir = FANGWICK_TEST_PACKAGE_DIR;
    options.frames = 180;
    app::HeadlessGame game(options);
    std::string error;
    ASSERT_TRUE(game.prepare(error)) << error;
    game.run();

    engine::SpriteCatalogue catalogue;
    ASSERT_TRUE(catalogue.load(engine::package().resources_dir() / "Textures" / "atlas.json"));
    engine::DrawListBuilder builder(catalogue);
    const engine::DrawList& list = builder.build();
    EXPECT_EQ(list.width, 1280);
    EXPECT_EQ(list.height, 720);

    // Every sprite here has art: one quad each, the dialog nine; the wall's two pieces in view and the
    // dialog are clipped to the screen, and so are the two props in view (a plant and a heap of balls). The
    // play panel shows its five buttons and the sound icon.
    EXPECT_EQ(list.items.size(), 44u);
    ASSERT_EQ(list.texts.size(), 4u);
    EXPECT_EQ(list.texts[0].text,
              "Fangwick keeps your settings on this device. Please read our privacy policy and terms of use.");
    EXPECT_EQ(list.texts[0].pixel_size, 32);
    EXPECT_EQ(list.texts[3].text, "Accept");

    // The world first, in sort-key order (Background before Player, then order in layer, then tree
    // order), then the interface over it.
    size_t world = 0;
    while (world < list.items.size() && list.items[world].key.pass == 0) ++world;
    EXPECT_EQ(world, 22u);
    for (size_t i = 1; i < world; ++i) EXPECT_LE(list.items[i - 1].key, list.items[i].key) << "item " << i;
    for (size_t i = world; i < list.items.size(); ++i) EXPECT_GT(list.items[i].key.pass, 0) << "item " << i;

    // The hallway's art is on the first start page, the interface's on the second.
    using Kind = engine::DrawItem::Kind;
    const Golden goldens[] = {
        {"the wall's first piece, first, from the screen's left",
         Kind::Quad,
         1,
         {0.0f, 0.0f},
         {801.7f, 720.0f},
         0xffffffffu},
        {"its second piece, over the first's last pixels",
         Kind::Quad,
         1,
         {747.3f, 0.0f},
         {1280.0f, 720.0f},
         0xffffffffu},
        {"the floor", Kind::Quad, 1, {0.0f, 521.0f}, {1280.0f, 681.9f}, 0xffffffffu},
        {"the closed door", Kind::Quad, 1, {184.0f, 225.9f}, {344.9f, 521.0f}, 0xffffffffu},
        {"the dialog's sliced middle", Kind::Quad, 2, {254.0f, 164.0f}, {1026.0f, 556.0f}, 0xffffffffu},
        {"the accept button", Kind::Quad, 2, {460.0f, 490.0f}, {820.0f, 590.0f}, 0xffffffffu},
        {"the consent text", Kind::Text, 0, {240.0f, 140.0f}, {1040.0f, 360.0f}, 0x3d291affu},
    };
    for (const Golden& g : goldens) {
        const engine::DrawItem* item = find(list, g);
        ASSERT_TRUE(item) << g.what;
        EXPECT_EQ(rgba(item->color), g.rgba) << g.what;
    }
    EXPECT_EQ(find(list, goldens[0]), &list.items.front());

    // The dump (--draw-list) lists each drawn thing once: the dialog's nine patches are one item.
    const nlohmann::json dump = nlohmann::json::parse(engine::draw_list_json(list));
    const nlohmann::json& items = dump["items"];
    ASSERT_EQ(items.size(), 36u);
    EXPECT_EQ(items[0], nlohmann::json::parse(R"({"kind": "sprite", "sprite": "Blocks/Hallway/wall_1",
        "layer": "Background", "order": 0, "rect": [0.0, 0.0, 801.7, 720.0], "alpha": 1.0})"));
    EXPECT_EQ(items[28], nlohmann::json::parse(R"({"kind": "sprite", "sprite": "UI/popup", "layer": "",
        "order": 10, "rect": [190.0, 100.0, 900.0, 520.0], "alpha": 1.0})"));
    EXPECT_EQ(items[29]["kind"], "text");
}

}  // namespace

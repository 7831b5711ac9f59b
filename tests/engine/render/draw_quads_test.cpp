// Which quads the builder marks opaque: those whose part of the page has no transparent pixel (as the
// catalogue says) and whose colour is fully opaque; a backend may draw only these without blending. An
// upright quad in a full colour of a sprite with an opaque core carries the whole target pixels it shows
// the core in.
#include "engine/render/draw_quads.h"

#include <gtest/gtest.h>

#include "engine/render/sprite_catalogue.h"

namespace {

constexpr const char* INDEX = R"({
  "pages": [{"file": "atlas_1.qoi", "size": [200, 100]}],
  "sprites": {
    "Blocks/wall": {"page": 1, "rect": [0, 0, 100, 100], "opaque": true},
    "UI/popup": {"page": 1, "rect": [100, 0, 100, 100]},
    "UI/panel": {"page": 1, "rect": [100, 0, 100, 100], "core": [10, 20, 60, 50]},
    "Characters/FoxBoy/body": {"size": [100, 100]}}})";

TEST(DrawQuadsTest, OnlyQuadsOfOpaqueArtInAFullColourAreOpaque) {
    engine::SpriteCatalogue catalogue;
    ASSERT_TRUE(catalogue.load_text(INDEX, "/art", "test"));
    const engine::ScreenProjection screen = engine::ScreenProjection::overlay(400, 400);
    const engine::Mat4 at = engine::Mat4::trs({200, 200, 0}, {}, {100, 100, 1});
    const struct {
        const char* sprite;
        engine::Color tint;
        bool opaque;
    } sprites[] = {
        {"Blocks/wall", {1, 1, 1, 1}, true},
        {"Blocks/wall", {0.5f, 0.2f, 1, 1}, true},
        {"Blocks/wall", {1, 1, 1, 0.99f}, false},
        {"UI/popup", {1, 1, 1, 1}, false},
        {"Characters/FoxBoy/body", {1, 1, 1, 1}, false},
    };
    for (const auto& c : sprites) {
        engine::DrawList list;
        engine::QuadSink sink(list, {0, 0, 400, 400});
        engine::add_sprite_quad(sink, screen, at, catalogue.resolve(c.sprite), c.tint, false, false, {});
        ASSERT_FALSE(list.items.empty()) << c.sprite;
        for (const engine::DrawItem& item : list.items) EXPECT_EQ(item.opaque, c.opaque) << c.sprite << " " << c.tint.a;
    }

    // A raw image shows a part of its sprite; a part reaching past it samples the page around the sprite.
    const struct {
        engine::Rect uv_rect;
        bool opaque;
    } parts[] = {{{0, 0, 1, 1}, true}, {{0.25f, 0.25f, 0.5f, 0.5f}, true}, {{0.5f, 0, 1, 1}, false}};
    for (const auto& c : parts) {
        engine::DrawList list;
        engine::QuadSink sink(list, {0, 0, 400, 400});
        engine::add_raw_image_quad(sink, screen, engine::Mat4::identity(), {0, 0, 100, 100},
                                   catalogue.resolve("Blocks/wall"), c.uv_rect, {1, 1, 1, 1}, {});
        ASSERT_EQ(list.items.size(), 1u);
        EXPECT_EQ(list.items[0].opaque, c.opaque) << c.uv_rect.x;
    }
}

// The panel's core is its pixels [10, 70) x [20, 70), kept in a texel: [11, 69) x [21, 69). Drawn at twice
// its size from (100.25, 100.5), that is [122.25, 238.25) x [142.5, 238.5) on the target, whose whole pixels are
// [123, 238) x [143, 238); mirrored, it is [162.25, 278.25) x [142.5, 238.5).
TEST(DrawQuadsTest, AnUprightQuadOfASpriteWithACoreCarriesItsWholePixels) {
    engine::SpriteCatalogue catalogue;
    ASSERT_TRUE(catalogue.load_text(INDEX, "/art", "test"));
    const engine::ScreenProjection screen = engine::ScreenProjection::overlay(400, 400);
    const struct {
        engine::Color tint;
        float turn;
        bool flip;
        engine::Rect core;
    } cases[] = {
        {{1, 1, 1, 1}, 0.0f, false, {123, 143, 115, 95}},
        {{1, 1, 1, 1}, 0.0f, true, {163, 143, 115, 95}},
        {{1, 1, 1, 0.9f}, 0.0f, false, {}},
        {{1, 1, 1, 1}, 30.0f, false, {}},
    };
    for (const auto& c : cases) {
        engine::DrawList list;
        engine::QuadSink sink(list, {0, 0, 400, 400});
        // Pivot at the centre: the sprite spans 200 x 200 target pixels around (200.25, 200.5).
        const engine::Mat4 at =
            engine::Mat4::trs({200.25f, 199.5f, 0}, engine::Quat::euler(0, 0, c.turn), {200, 200, 1});
        engine::add_sprite_quad(sink, screen, at, catalogue.resolve("UI/panel"), c.tint, c.flip, false, {});
        ASSERT_EQ(list.items.size(), 1u);
        EXPECT_EQ(list.items[0].core, c.core) << c.tint.a << " " << c.turn << " " << c.flip;
        EXPECT_FALSE(list.items[0].opaque);
    }
}

}  // namespace

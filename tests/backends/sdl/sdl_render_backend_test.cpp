// The SDL renderer on a software surface: quads of one page are one draw call unless something of
// another batch lies between them, each text run one more, text is rendered once and then drawn from its cache, and an
// atlas page that cannot be loaded is named once and its sprites come out flat. Pages become textures when
// a frame first draws them. A shine lights a band across its sprite where its location puts it.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <array>
#include <fstream>
#include <memory>
#include <utility>

#include "backends/sdl/sdl_atlas_pages.h"
#include "backends/sdl/sdl_display.h"
#include "backends/sdl/sdl_render_backend.h"
#include "common/engine_fixture.h"
#include "common/temp_dir.h"
#include "engine/core/log.h"
#include "engine/render/draw_list.h"
#include "engine/render/draw_quads.h"
#include "engine/render/qoi.h"
#include "engine/render/shapes_page.h"
#include "engine/render/sprite_catalogue.h"

namespace {

const std::filesystem::path FONT =
    std::filesystem::path(FANGWICK_TEST_PACKAGE_DIR) / "resources" / "Fonts" / "Quicksand-Bold.ttf";

engine::DrawItem quad(int page, float x) {
    engine::DrawItem item;
    item.page = page;
    item.corners = {engine::Vec2{x, 60.0f}, engine::Vec2{x, 10.0f}, engine::Vec2{x + 50.0f, 10.0f},
                    engine::Vec2{x + 50.0f, 60.0f}};
    item.uv = engine::solid_shape_uv();
    item.color = {200, 100, 50, 255};
    return item;
}

// An empty draw list the size of the test surface.
engine::DrawList surface_list() {
    engine::DrawList list;
    list.width = 320;
    list.height = 200;
    return list;
}

class SdlRenderBackendTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::string error;
        display = backends::SdlDisplay::open_surface(320, 200, error);
        ASSERT_TRUE(display) << error;
    }
    void TearDown() override {
        display.reset();
        EngineTest::TearDown();
    }
    std::unique_ptr<backends::SdlDisplay> display;
};

TEST_F(SdlRenderBackendTest, QuadsOfOnePageBatchAndTextIsCached) {
    engine::SpriteCatalogue catalogue;
    backends::SdlRenderBackend backend(display->renderer(), catalogue, FONT, false);
    engine::DrawList list = surface_list();
    for (float x : {0.0f, 60.0f, 120.0f}) list.items.push_back(quad(engine::SHAPES_PAGE, x));
    engine::DrawItem text = quad(0, 0.0f);
    text.kind = engine::DrawItem::Kind::Text;
    text.text = 0;
    list.texts.push_back({"Hello", "", 20, engine::TextRun::Align::Center, engine::TextRun::Align::Center});
    list.items.push_back(text);
    list.items.push_back(quad(engine::SHAPES_PAGE, 180.0f));

    backend.render(list);
    // Three quads, the text, then a quad clear of the text: it joins the first three, so two calls.
    EXPECT_EQ(backend.draw_calls(), 2);
    EXPECT_EQ(backend.texts_rendered(), 1);
    list.items.back() = quad(engine::SHAPES_PAGE, 20.0f);
    backend.render(list);
    EXPECT_EQ(backend.draw_calls(), 3) << "a quad over the text stays after it";
    EXPECT_EQ(backend.texts_rendered(), 0) << "unchanged text is not rendered again";
    EXPECT_EQ(backend.cached_texts(), 1);
}

TEST_F(SdlRenderBackendTest, AnUnreadablePageIsNamedOnceAndItsSpritesGoFlat) {
    testing_support::TempDir dir;
    engine::SpriteCatalogue catalogue;
    ASSERT_TRUE(catalogue.load_text(
        R"({"pages": [{"file": "atlas_1.png", "size": [64, 64]}],
            "sprites": {"UI/button": {"page": 1, "rect": [0, 0, 32, 32]}}})",
        dir.path(), "test index"));
    ASSERT_FALSE(catalogue.resolve("UI/button").flat);
    engine::log::Capture log;
    backends::SdlRenderBackend backend(display->renderer(), catalogue, FONT, false);
    EXPECT_EQ(log.count("atlas_1.png"), 1);
    const engine::SpriteFrame& frame = catalogue.resolve("UI/button");
    EXPECT_TRUE(frame.flat);
    EXPECT_EQ(frame.page, engine::SHAPES_PAGE);
    EXPECT_EQ(frame.size, (engine::Vec2{32.0f, 32.0f}));
    EXPECT_EQ(log.count("UI/button"), 0) << "the page's line stands for its sprites";
}

// A catalogue of two 64 x 300 pages, each a file of one colour with its rows from 256 on blue (the second
// band a page decoded into its texture comes in); page 1 is a start page; page `unreadable` (0: none) is a
// file of junk, or with `cut_short` the page's own file with its data ending in the blue rows.
void write_pages(const std::filesystem::path& dir, engine::SpriteCatalogue& catalogue, int unreadable,
                 bool cut_short = false) {
    static_assert(backends::SdlAtlasPages::BAND_BYTES == 64 * 256 * 4, "the blue rows start the second band");
    for (const int n : {1, 2}) {
        const std::filesystem::path file = dir / ("atlas_" + std::to_string(n) + ".qoi");
        std::ofstream out(file, std::ios::binary);
        if (n == unreadable && !cut_short) {
            out << "not an image";
            continue;
        }
        std::vector<uint8_t> rgba(64 * 300 * 4, 255);
        for (size_t i = 0; i < rgba.size(); i += 4) {
            const bool third_band = i >= 64 * 256 * 4;
            rgba[i] = n == 1 && !third_band ? 255 : 0;
            rgba[i + 1] = n == 2 && !third_band ? 255 : 0;
            rgba[i + 2] = third_band ? 255 : 0;
        }
        std::vector<uint8_t> bytes = engine::encode_qoi(64, 300, rgba);
        if (n == unreadable) {
            // The header, the data of the first 256 rows alone, the end marker.
            const std::vector<uint8_t> top =
                engine::encode_qoi(64, 256, std::vector<uint8_t>(rgba.begin(), rgba.begin() + 64 * 256 * 4));
            bytes.erase(bytes.begin() + 14, bytes.end() - 8);
            bytes.insert(bytes.begin() + 14, top.begin() + 14, top.end() - 8);
        }
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    ASSERT_TRUE(catalogue.load_text(
        R"({"pages": [{"file": "atlas_1.qoi", "size": [64, 300], "start": true},
                      {"file": "atlas_2.qoi", "size": [64, 300]}],
            "sprites": {"A": {"page": 1, "rect": [0, 0, 64, 300]}, "B": {"page": 2, "rect": [0, 0, 64, 300]}}})",
        dir, "test index"));
}

engine::DrawItem sprite_quad(engine::SpriteCatalogue& catalogue, const char* name, float x) {
    const engine::SpriteFrame& frame = catalogue.resolve(name);
    engine::DrawItem item = quad(frame.page, x);
    item.uv = frame.uv;
    item.color = {255, 255, 255, 255};
    return item;
}

// The drawn pixel at (x, y), as RGBA.
std::array<uint8_t, 4> pixel(backends::SdlDisplay& display, int x, int y) {
    const SDL_Rect one{x, y, 1, 1};
    std::array<uint8_t, 4> rgba{};
    EXPECT_EQ(SDL_RenderReadPixels(display.renderer(), &one, SDL_PIXELFORMAT_RGBA32, rgba.data(), 4), 0)
        << SDL_GetError();
    return rgba;
}

// The red and green of the drawn pixel at (x, y).
std::pair<int, int> red_green(backends::SdlDisplay& display, int x, int y) {
    const std::array<uint8_t, 4> rgba = pixel(display, x, y);
    return {rgba[0], rgba[1]};
}

TEST_F(SdlRenderBackendTest, APageBecomesATextureWhenAFrameFirstDrawsIt) {
    testing_support::TempDir dir;
    engine::SpriteCatalogue catalogue;
    write_pages(dir.path(), catalogue, 0);
    backends::SdlRenderBackend backend(display->renderer(), catalogue, FONT, false);
    engine::DrawList list = surface_list();
    list.items.push_back(sprite_quad(catalogue, "A", 0.0f));
    backend.render(list);
    EXPECT_TRUE(backend.page_made(1));
    EXPECT_FALSE(backend.page_made(2)) << "the first frame does not draw page 2";
    EXPECT_EQ(red_green(*display, 25, 35), std::make_pair(255, 0));

    // Page 2 is no start page: drawn now, it is decoded there and then and textured, not flat, its rows
    // in their places (the quad shows the page's 300 rows in 50 pixels: the blue ones from y 53 on).
    list.items.push_back(sprite_quad(catalogue, "B", 100.0f));
    backend.render(list);
    EXPECT_TRUE(backend.page_made(2));
    EXPECT_FALSE(catalogue.resolve("B").flat);
    EXPECT_EQ(red_green(*display, 125, 35), std::make_pair(0, 255));
    EXPECT_EQ(pixel(*display, 125, 57)[2], 255);
    EXPECT_EQ(pixel(*display, 125, 50)[2], 0);
}

// Only drawn pages are textures: one no frame has drawn for a while is let go (the scene that drew it has
// gone), one never drawn is never made, and a page let go is read again when a frame draws it again.
TEST_F(SdlRenderBackendTest, APageNotDrawnForAWhileIsLetGoAndReadAgainWhenDrawn) {
    testing_support::TempDir dir;
    engine::SpriteCatalogue catalogue;
    write_pages(dir.path(), catalogue, 0);
    backends::SdlRenderBackend backend(display->renderer(), catalogue, FONT, false);
    engine::DrawList list = surface_list();
    list.items.push_back(sprite_quad(catalogue, "B", 100.0f));
    backend.render(list);
    ASSERT_TRUE(backend.page_made(2));

    list.items = {sprite_quad(catalogue, "A", 0.0f)};
    for (int64_t frame = 0; frame < backends::SdlRenderBackend::PAGE_KEEP_FRAMES; ++frame) backend.render(list);
    EXPECT_TRUE(backend.page_made(2)) << "kept while a scene change may still come back to it";
    backend.render(list);
    EXPECT_FALSE(backend.page_made(2));
    EXPECT_TRUE(backend.page_made(1));

    list.items.push_back(sprite_quad(catalogue, "B", 100.0f));
    backend.render(list);
    EXPECT_TRUE(backend.page_made(2));
    EXPECT_FALSE(catalogue.resolve("B").flat);
    EXPECT_EQ(red_green(*display, 125, 35), std::make_pair(0, 255));
    EXPECT_EQ(red_green(*display, 25, 35), std::make_pair(255, 0));

    // A start page let go is read again like any other, its rows in their places.
    list.items = {sprite_quad(catalogue, "B", 100.0f)};
    for (int64_t frame = 0; frame <= backends::SdlRenderBackend::PAGE_KEEP_FRAMES; ++frame) backend.render(list);
    ASSERT_FALSE(backend.page_made(1));
    list.items.push_back(sprite_quad(catalogue, "A", 0.0f));
    backend.render(list);
    EXPECT_TRUE(backend.page_made(1));
    EXPECT_EQ(red_green(*display, 25, 35), std::make_pair(255, 0));
    EXPECT_EQ(pixel(*display, 25, 57)[2], 255);
    EXPECT_EQ(pixel(*display, 25, 50)[2], 0);
}

// A frame that brings a new page has changed scenes: a page the last few frames left undrawn goes then,
// before the new one is made, not a while later.
TEST_F(SdlRenderBackendTest, ANewPageTakesThePlaceOfOnesTheLastFramesLeftUndrawn) {
    constexpr int64_t FEW = backends::SdlRenderBackend::PAGE_KEEP_AT_NEW_FRAMES;
    for (const int64_t undrawn : {FEW - 1, FEW}) {
        testing_support::TempDir dir;
        engine::SpriteCatalogue catalogue;
        write_pages(dir.path(), catalogue, 0);
        backends::SdlRenderBackend backend(display->renderer(), catalogue, FONT, false);
        engine::DrawList list = surface_list();
        list.items = {sprite_quad(catalogue, "A", 0.0f)};
        backend.render(list);
        list.items.clear();
        for (int64_t frame = 0; frame < undrawn; ++frame) backend.render(list);
        list.items = {sprite_quad(catalogue, "B", 100.0f)};
        backend.render(list);
        EXPECT_TRUE(backend.page_made(2));
        EXPECT_EQ(backend.page_made(1), undrawn < FEW) << undrawn << " frames without page 1";
    }
}

// A page found unreadable when first drawn: junk, or a file whose data ends after its first band went into
// the texture (which is not kept, half filled).
TEST_F(SdlRenderBackendTest, APageUnreadableWhenFirstDrawnIsNamedOnceLeftOutThenFlat) {
    for (const bool cut_short : {false, true}) {
        SCOPED_TRACE(cut_short ? "cut short" : "junk");
        testing_support::TempDir dir;
        engine::SpriteCatalogue catalogue;
        write_pages(dir.path(), catalogue, 2, cut_short);
        engine::log::Capture log;
        backends::SdlRenderBackend backend(display->renderer(), catalogue, FONT, false);
        EXPECT_EQ(log.count("atlas_2.qoi"), 0) << "the file is there: it is only read when drawn";
        engine::DrawList list = surface_list();
        list.background = {0, 0, 0, 255};
        list.items.push_back(sprite_quad(catalogue, "A", 0.0f));
        list.items.push_back(sprite_quad(catalogue, "B", 100.0f));
        backend.render(list);
        EXPECT_EQ(log.count("atlas_2.qoi"), 1);
        EXPECT_EQ(red_green(*display, 25, 35), std::make_pair(255, 0));
        EXPECT_EQ(red_green(*display, 125, 35), std::make_pair(0, 0)) << "the unreadable page's quad is left out";
        EXPECT_EQ(backend.draw_calls(), 1);
        EXPECT_TRUE(catalogue.resolve("B").flat);
        list.items.back() = sprite_quad(catalogue, "B", 100.0f);
        backend.render(list);
        EXPECT_EQ(backend.draw_calls(), 2) << "page 1, then the flat shape";
        EXPECT_EQ(log.count("atlas_2.qoi"), 1);
    }
}

TEST_F(SdlRenderBackendTest, AnUnreadableStartPageGivesUpItsTextureAndGoesFlat) {
    testing_support::TempDir dir;
    engine::SpriteCatalogue catalogue;
    write_pages(dir.path(), catalogue, 1);
    engine::log::Capture log;
    backends::SdlRenderBackend backend(display->renderer(), catalogue, FONT, false);
    engine::DrawList list = surface_list();
    list.items.push_back(sprite_quad(catalogue, "A", 0.0f));
    backend.render(list);
    EXPECT_FALSE(backend.page_made(1)) << "the texture made ahead for it is not kept";
    EXPECT_EQ(log.count("atlas_1.qoi"), 1);
    EXPECT_TRUE(catalogue.resolve("A").flat);
}

}  // namespace

namespace {

TEST_F(SdlRenderBackendTest, AShineLightsABandAcrossItsSpriteWhereItsLocationPutsIt) {
    engine::SpriteCatalogue catalogue;
    backends::SdlRenderBackend backend(display->renderer(), catalogue, FONT, false);
    const auto wide = [](engine::DrawItem item) {
        item.corners[2].x = item.corners[3].x = 200.0f;
        return item;
    };
    engine::DrawItem sprite = wide(quad(engine::SHAPES_PAGE, 0.0f));
    sprite.color = {100, 60, 40, 255};
    engine::DrawItem shine = wide(quad(engine::SHAPES_PAGE, 0.0f));
    shine.kind = engine::DrawItem::Kind::Shine;
    shine.color = {255, 255, 255, 255};

    // Halfway up the sprite its band sits (1.5 x (location - 0.25) - 0.25) of the way across.
    const struct {
        float location;
        int band_x, dim_x;
    } cases[] = {{0.75f, 100, 15}, {0.45f, 25, 160}, {1.1f, 165, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        engine::DrawList list = surface_list();
        shine.shine = c.location;
        list.items = {sprite, shine};
        backend.render(list);
        const int band = pixel(*display, c.band_x, 35)[1], dim = pixel(*display, c.dim_x, 35)[1];
        EXPECT_GT(band, 200) << "the band turns the sprite nearly white";
        EXPECT_GT(dim, 60) << "the whole sprite is lit a little";
        EXPECT_LT(dim, 160);
    }

    // The page blends again afterwards: half a blue quad over the sprite mixes with it.
    engine::DrawList list = surface_list();
    engine::DrawItem blue = quad(engine::SHAPES_PAGE, 0.0f);
    blue.color = {0, 0, 255, 128};
    list.items = {sprite, blue};
    backend.render(list);
    EXPECT_NEAR(pixel(*display, 25, 35)[0], 50, 3);
}

}  // namespace

namespace {

// A 64 x 64 start page: its left half opaque in a gradient ("Wall", marked opaque), its right half
// see-through ("Glass", alpha 96); the whole page is "Framed", whose core lies in the opaque half.
void write_glass_page(const std::filesystem::path& dir, engine::SpriteCatalogue& catalogue) {
    std::vector<uint8_t> rgba(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            uint8_t* p = &rgba[static_cast<size_t>((y * 64 + x) * 4)];
            p[0] = static_cast<uint8_t>(x * 4), p[1] = static_cast<uint8_t>(y * 4), p[2] = 90;
            p[3] = x < 32 ? 255 : 96;
        }
    const std::vector<uint8_t> bytes = engine::encode_qoi(64, 64, rgba);
    std::ofstream(dir / "atlas_1.qoi", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(catalogue.load_text(
        R"({"pages": [{"file": "atlas_1.qoi", "size": [64, 64], "start": true}],
            "sprites": {"Wall": {"page": 1, "rect": [0, 0, 32, 64], "opaque": true},
                        "Glass": {"page": 1, "rect": [32, 0, 32, 64]},
                        "Framed": {"page": 1, "rect": [0, 0, 64, 64], "core": [2, 3, 28, 58]}}})",
        dir, "test index"));
}

engine::DrawItem placed(engine::DrawItem item, float x0, float y0, float x1, float y1, engine::Color32 color) {
    item.corners = {engine::Vec2{x0, y1}, engine::Vec2{x0, y0}, engine::Vec2{x1, y0}, engine::Vec2{x1, y1}};
    item.color = color;
    return item;
}

std::vector<uint8_t> all_pixels(backends::SdlDisplay& display) {
    std::vector<uint8_t> rgba(320 * 200 * 4);
    EXPECT_EQ(SDL_RenderReadPixels(display.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), 320 * 4), 0);
    return rgba;
}

}  // namespace

// Opaque quads go out without blending in batches of their own, and what one hides wholly is left out; the
// picture is the one blending everything gives: opaque art tinted, see-through art over it, opaque art
// over that (and over see-through art it hides), plain shapes.
TEST_F(SdlRenderBackendTest, OpaqueQuadsDrawnWithoutBlendingLookTheSame) {
    testing_support::TempDir dir;
    engine::SpriteCatalogue catalogue;
    write_glass_page(dir.path(), catalogue);
    backends::SdlRenderBackend backend(display->renderer(), catalogue, FONT, false);
    engine::DrawList list = surface_list();
    list.background = {30, 60, 90, 255};
    engine::DrawItem wall = sprite_quad(catalogue, "Wall", 0.0f);
    wall.opaque = true;
    const engine::DrawItem glass = sprite_quad(catalogue, "Glass", 0.0f);
    engine::DrawItem solid = quad(engine::SHAPES_PAGE, 0.0f);
    solid.opaque = true;
    engine::DrawItem faint = quad(engine::SHAPES_PAGE, 0.0f);
    list.items = {
        placed(wall, 0, 0, 150, 120, {200, 150, 100, 255}),     placed(glass, 50, 30, 200, 150, {255, 255, 255, 255}),
        placed(glass, 130, 70, 250, 180, {255, 255, 255, 255}), placed(wall, 120, 60, 260, 190, {255, 255, 255, 255}),
        placed(solid, 240, 10, 310, 100, {10, 200, 40, 255}),   placed(faint, 20, 100, 300, 140, {250, 250, 250, 128}),
        placed(glass, 180, 0, 230, 200, {90, 255, 255, 200})};
    backend.render(list);
    const std::vector<uint8_t> opaque_drawn = all_pixels(*display);
    EXPECT_EQ(backend.draw_calls(), 6) << "every opaque quad lies under a see-through one";

    engine::DrawList blended = list;
    for (engine::DrawItem& item : blended.items) item.opaque = false;
    backend.render(blended);
    EXPECT_EQ(all_pixels(*display), opaque_drawn);

    // The flag is what the backend goes by: see-through art wrongly marked opaque replaces what is behind.
    blended.items[1].opaque = true;
    backend.render(blended);
    EXPECT_NE(all_pixels(*display), opaque_drawn);
}

// A sprite with an opaque core, drawn scaled from a fraction of a pixel among others (over see-through art,
// under an opaque wall and see-through glass, and wholly hidden once), is cut into clips: its core without
// blending, the rest blended, the wall's pixels left to the wall. The picture is the one blending every
// quad whole gives.
TEST_F(SdlRenderBackendTest, QuadsCutIntoClipsLookTheSame) {
    testing_support::TempDir dir;
    engine::SpriteCatalogue catalogue;
    write_glass_page(dir.path(), catalogue);
    backends::SdlRenderBackend backend(display->renderer(), catalogue, FONT, false);
    engine::DrawList list = surface_list();
    list.background = {30, 60, 90, 255};
    const engine::ScreenProjection screen = engine::ScreenProjection::overlay(320, 200);
    const auto framed = [&](float x, float y, float sx, float sy, bool flip) {
        engine::QuadSink sink(list, {0, 0, 320, 200});
        engine::add_sprite_quad(sink, screen, engine::Mat4::trs({x, y, 0}, {}, {sx, sy, 1}),
                                catalogue.resolve("Framed"), {1, 1, 1, 1}, flip, false, {});
    };
    engine::DrawItem wall = sprite_quad(catalogue, "Wall", 0.0f);
    wall.opaque = true;
    const engine::DrawItem glass = sprite_quad(catalogue, "Glass", 0.0f);
    list.items.push_back(placed(glass, 10, 10, 200, 190, {255, 255, 255, 255}));
    framed(150.3f, 100.7f, 450.0f, 300.0f, false);
    framed(200.6f, 90.2f, 400.0f, 280.0f, true);
    framed(60.0f, 150.0f, 30.0f, 30.0f, false);
    list.items.push_back(placed(wall, 150.5f, 20.25f, 300.75f, 130.5f, {255, 255, 255, 255}));
    list.items.push_back(placed(glass, 40, 60, 280, 90, {255, 255, 255, 255}));
    list.items.push_back(placed(wall, 45, 35, 80, 65, {255, 255, 255, 255}));
    ASSERT_EQ(list.items.size(), 7u);
    ASSERT_GT(list.items[1].core.width, 0.0f);
    ASSERT_GT(list.items[2].core.width, 0.0f);
    backend.render(list);
    const std::vector<uint8_t> cut = all_pixels(*display);
    EXPECT_GT(backend.draw_calls(), 7);

    engine::DrawList blended = list;
    for (engine::DrawItem& item : blended.items) item.opaque = false, item.core = {};
    backend.render(blended);
    EXPECT_EQ(backend.draw_calls(), 1) << "all of them blended on one page, uncut: one call";
    EXPECT_EQ(all_pixels(*display), cut);

    // The core is what the backend goes by: one reaching into the see-through half replaces what is behind.
    list.items[1].core.width += 60.0f;
    backend.render(list);
    EXPECT_NE(all_pixels(*display), cut);
}

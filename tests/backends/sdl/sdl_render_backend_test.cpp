// The SDL renderer on a software surface: quads of one page are one draw call unless something of
// another batch lies between them, each text run one more, text is rendered once and then drawn from its cache, and an
// atlas page that cannot be loaded is named once and its sprites come out flat.
#include <gtest/gtest.h>

#include <memory>

#include "backends/sdl/sdl_display.h"
#include "backends/sdl/sdl_render_backend.h"
#include "common/engine_fixture.h"
#include "common/temp_dir.h"
#include "engine/core/log.h"
#include "engine/render/draw_list.h"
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
    engine::DrawList list;
    list.width = 320;
    list.height = 200;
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

}  // namespace

// Every text for parents, in every language, set through the packaged font as the window sets it: the font
// has a glyph for each of their characters, and each label's text fits its rectangle, rendered, at every
// screen shape the game is laid out for (one row per label and language, each at every shape).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless/headless_game.h"
#include "backends/sdl/sdl_text_setter.h"
#include "common/temp_dir.h"
#include "content/scenes/game_content.h"
#include "engine/platform/screen.h"
#include "engine/render/draw_list_builder.h"
#include "engine/render/sprite_catalogue.h"
#include "engine/resources/package.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "ui/play_window.h"
#include "ui/ui_system.h"
#include "ui/ui_texts.h"

namespace {

using Vesper::World::UITexts;

const std::filesystem::path RESOURCES = std::filesystem::path(FANGWICK_TEST_PACKAGE_DIR) / "resources";
const std::filesystem::path FONT = RESOURCES / "Fonts" / "Quicksand-Bold.ttf";

// Landscape, from 4:3 to 21:9, and a phone's 2532 x 1170.
const std::vector<std::pair<int, int>> SCREENS{{960, 720},  {1024, 768},  {1180, 820}, {1280, 720},
                                               {1600, 720}, {2560, 1080}, {2532, 1170}};
// The texts the game draws in labels (the notices are the page's, the comment the desktop's), and the
// scene that shows each.
const std::vector<std::string> GAME_LABELS{"GDPR.Text", "GDPR.PrivacyButton", "GDPR.TermsButton", "GDPR.AcceptButton",
                                           "ExitPopup.Question"};
const std::string LOADING_LABEL = "LoadingWindow.Loading";

UITexts::Table table_of(std::string_view code) {
    std::string error;
    std::optional<UITexts::Table> table = UITexts::read_table(UITexts::table_path(RESOURCES, code), error);
    EXPECT_TRUE(table) << error;
    return table.value_or(UITexts::Table{});
}

std::string hex(char32_t c) {
    std::ostringstream out;
    out << "U+" << std::hex << std::uppercase << static_cast<uint32_t>(c);
    return out.str();
}

TEST(TextsInFontTest, TheFontHasAGlyphForEveryCharacterOfEveryText) {
    backends::SdlTextSetter setter(FONT);
    ASSERT_TRUE(setter.usable()) << FONT;
    // The check sees a missing glyph, and bytes that are no text.
    EXPECT_EQ(setter.missing_glyph("Tooth \xE6\xAD\xAF"), U'\u6B6F');
    EXPECT_EQ(setter.missing_glyph("Tooth \xC3"), U'\uFFFD');
    for (std::string_view code : UITexts::LANGUAGES)
        for (const auto& [key, text] : table_of(code)) {
            const char32_t missing = setter.missing_glyph(text);
            EXPECT_EQ(missing, 0) << code << " " << key << ": no glyph for " << hex(missing) << " in " << FONT;
        }
}

class TextsFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(setter.usable()) << FONT;
        ASSERT_TRUE(catalogue.load(RESOURCES / "Textures" / "atlas.json"));
    }

    // Sets `expected` (the text of `key`) where the scene shown now draws it, at every screen shape.
    void check_fits(const std::string& code, const std::string& key, const std::string& expected) {
        for (const auto& [width, height] : SCREENS) {
            SCOPED_TRACE(key + " in " + code + " at " + std::to_string(width) + "x" + std::to_string(height));
            engine::screen().set_size(width, height);
            engine::DrawListBuilder builder(catalogue);
            const engine::DrawList& list = builder.build();
            const engine::DrawItem* item = nullptr;
            for (const engine::DrawItem& candidate : list.items)
                if (candidate.kind == engine::DrawItem::Kind::Text &&
                    list.texts[static_cast<size_t>(candidate.text)].text == expected)
                    item = &candidate;
            ASSERT_NE(item, nullptr) << "no label shows \"" << expected << "\"";
            float left = item->corners[0].x, right = left, top = item->corners[0].y, bottom = top;
            for (const engine::Vec2& p : item->corners) {
                left = std::min(left, p.x), right = std::max(right, p.x);
                top = std::min(top, p.y), bottom = std::max(bottom, p.y);
            }
            const int box_width = static_cast<int>(std::lround(right - left));
            const int box_height = static_cast<int>(std::lround(bottom - top));
            const engine::TextRun& run = list.texts[static_cast<size_t>(item->text)];
            const engine::TextLayout layout = setter.layout(run, box_width, box_height);
            EXPECT_TRUE(layout.fits) << layout.lines.size() << " lines at " << layout.pixel_size << " px (floor "
                                     << run.min_pixel_size << "): " << layout.width << "x" << layout.height << " in "
                                     << box_width << "x" << box_height;
            // English reads as it always has: at the label's own size.
            if (code == UITexts::ENGLISH) {
                EXPECT_EQ(layout.pixel_size, run.pixel_size);
            }
            SDL_Surface* glyphs = setter.render(layout);
            ASSERT_NE(glyphs, nullptr);
            EXPECT_LE(glyphs->w, box_width);
            EXPECT_LE(glyphs->h, box_height);
            SDL_FreeSurface(glyphs);
        }
    }

    testing_support::TempDir dir;
    backends::SdlTextSetter setter{FONT};
    engine::SpriteCatalogue catalogue;
};

TEST_F(TextsFitTest, EveryLabelFitsItsRectangleInEveryLanguageAtEveryScreenShape) {
    for (std::string_view language : UITexts::LANGUAGES) {
        const std::string code(language);
        const UITexts::Table table = table_of(code);
        app::HeadlessOptions options;
        options.headless = true;
        options.data_dir = (dir.path() / code).string();
        options.package_dir = FANGWICK_TEST_PACKAGE_DIR;
        options.language = code;
        options.frames = 2;
        app::HeadlessGame game(options);
        std::string error;
        ASSERT_TRUE(game.prepare(error)) << error;
        game.run();
        // A first start shows the consent dialog; the exit question is shown beside it.
        PlayWindow* window = Vesper::World::UISystem::play_window();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->gdpr && window->exit_popup);
        window->gdpr.get()->set_active(true);
        window->exit_popup.get()->game_object().set_active(true);
        for (const std::string& key : GAME_LABELS) check_fits(code, key, table.at(key));
        ASSERT_TRUE(engine::scenes().load(content::LOADING_SCENE));
        check_fits(code, LOADING_LABEL, table.at(LOADING_LABEL));
    }
}

}  // namespace

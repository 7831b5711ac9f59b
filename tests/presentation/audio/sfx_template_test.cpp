#include "presentation/audio/sfx_template.h"

#include <gtest/gtest.h>

#include <memory>

#include "backends/null/manifest_clip_loader.h"
#include "common/game_fixture.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/resources/package.h"
#include "engine/resources/resources.h"
#include "presentation/audio/sfx_component.h"

namespace {

class SFXTemplateTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::audio().set_clip_loader(
            std::make_shared<backends::ManifestClipLoader>(backends::ManifestClipLoader::from_text(
                R"({"tap.ogg": 0.2, "pop_a.ogg": 0.1, "pop_b.ogg": 0.1})", "test")));
    }
};

TEST_F(SFXTemplateTest, SlotsNameTheClipsAndTheTemplateMakesTheSources) {
    engine::log::Capture log;
    const auto root = build_sfx_template(
        R"({"click_positive": "tap", "pops": ["pop_a", "pop_b"], "music_source": null, "door": null})", "slots");
    const auto* sfx = root->get_component<SFXComponent>();
    ASSERT_NE(sfx, nullptr);
    ASSERT_NE(sfx->click_positive, nullptr);
    EXPECT_EQ(sfx->click_positive->name, "tap");
    EXPECT_FLOAT_EQ(sfx->click_positive->length, 0.2f);
    ASSERT_EQ(sfx->pops.size(), 2u);
    EXPECT_EQ(sfx->pops[1]->name, "pop_b");
    EXPECT_EQ(sfx->door, nullptr);
    EXPECT_EQ(sfx->effect_sources.size(), static_cast<size_t>(EFFECT_SOURCE_COUNT));
    for (const auto& source : sfx->effect_sources) EXPECT_FALSE(source->loop());
    EXPECT_TRUE(sfx->music_source->loop());
    EXPECT_TRUE(sfx->tool_source->loop());
    EXPECT_TRUE(sfx->ui_source && sfx->swoosh_source);
    EXPECT_EQ(log.errors(), 0);
}

TEST_F(SFXTemplateTest, BadSlotsAreLoggedByNameAndLeftEmpty) {
    struct Case {
        const char* slots;
        const char* logged;
    };
    const Case cases[] = {
        {R"({"clik_positive": "tap"})", "Unknown sound slot \"clik_positive\""},
        {R"({"click_positive": "missing_clip"})", "missing_clip"},
        {R"({"click_positive": 3})", "\"click_positive\" in slots is not a clip name"},
        {R"({"pops": "pop_a"})", "\"pops\" in slots is not a list of clip names"},
        {R"({"click_positive": "tap",)", "not a JSON object: slots"},
        {"[]", "not a JSON object: slots"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slots);
        engine::log::Capture log;
        const auto root = build_sfx_template(c.slots, "slots");
        const auto* sfx = root->get_component<SFXComponent>();
        ASSERT_NE(sfx, nullptr);
        EXPECT_EQ(sfx->click_positive, nullptr);
        EXPECT_TRUE(sfx->pops.empty());
        EXPECT_EQ(sfx->effect_sources.size(), static_cast<size_t>(EFFECT_SOURCE_COUNT));
        EXPECT_EQ(log.errors(), 1);
        EXPECT_TRUE(log.contains(c.logged));
    }
}

TEST_F(SFXTemplateTest, RegisteredTemplateReadsThePackagedSlots) {
    engine::package().set_dir(FANGWICK_TEST_PACKAGE_DIR);
    engine::audio().set_clip_loader(std::make_shared<backends::ManifestClipLoader>(
        std::string(FANGWICK_TEST_PACKAGE_DIR) + "/resources/Sounds/manifest.json"));
    register_sfx_template();
    engine::log::Capture log;
    const engine::GameObject* root = engine::resources().load_template(SFX_TEMPLATE_PATH);
    ASSERT_NE(root, nullptr);
    const auto* sfx = root->get_component<SFXComponent>();
    ASSERT_NE(sfx, nullptr);
    // Every clip slot and every list is filled from the package.
    for (const auto& slot : SFXComponent::clip_slots()) EXPECT_NE(sfx->*(slot.clip), nullptr) << slot.name;
    for (const auto& slot : SFXComponent::clip_list_slots()) EXPECT_FALSE((sfx->*(slot.clips)).empty()) << slot.name;
    EXPECT_EQ(log.errors(), 0);
    engine::package().set_dir({});
}

}  // namespace

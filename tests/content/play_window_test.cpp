// The play window as a child meets it: every button is big enough for a child's finger (controls for
// parents big enough for an adult's), text appears only where a parent reads or where numbers are shown,
// and every button does something when tapped.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/temp_dir.h"
#include "content/game_scene_fixture.h"
#include "content/scenes/game_content.h"
#include "content/scenes/play_window_builder.h"
#include "engine/resources/data_dir.h"
#include "engine/resources/package.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

// On the 1280 x 720 reference canvas at 160 dpi one canvas unit is one density-independent pixel.
constexpr float CHILD_TARGET_DP = 64.0f;
constexpr float PARENT_TARGET_DP = 48.0f;

// The dialogs a parent answers.
const std::vector<std::string> PARENT_AREAS = {"PlayWindow/Content/GDPR", "PlayWindow/Content/CaptchaPopup"};
// Where text may appear: the parents' dialogs, the exit confirmation and the frame counter.
const std::vector<std::string> TEXT_AREAS = {"PlayWindow/Content/GDPR", "PlayWindow/Content/CaptchaPopup",
                                             "PlayWindow/Content/ExitPopup", content::FRAME_COUNTER};

std::string path_of(const engine::GameObject& object) {
    return object.parent() ? path_of(*object.parent()) + "/" + object.name() : object.name();
}

bool under(const std::string& path, const std::vector<std::string>& areas) {
    return std::any_of(areas.begin(), areas.end(),
                       [&](const std::string& area) { return path == area || path.rfind(area + "/", 0) == 0; });
}

class PlayWindowTest : public testing_support::GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        if (HasFatalFailure()) return;
        window = engine::scenes().find(content::PLAY_WINDOW);
        ASSERT_NE(window, nullptr);
    }
    template <class T>
    std::vector<T*> all() const {
        std::vector<T*> out;
        window->get_components_in_children(out, true);
        return out;
    }
    engine::GameObject* window = nullptr;
};

TEST_F(PlayWindowTest, EveryButtonIsATouchTargetOfAtLeast64DpAndParentsControlsOfAtLeast48) {
    const std::vector<engine::Button*> buttons = all<engine::Button>();
    ASSERT_GT(buttons.size(), 20u);
    for (const engine::Button* button : buttons) {
        const std::string path = path_of(button->game_object());
        const engine::Vec2 size = button->game_object().get_component<engine::RectTransform>()->size();
        const float least = under(path, PARENT_AREAS) ? PARENT_TARGET_DP : CHILD_TARGET_DP;
        EXPECT_GE(std::min(size.x, size.y), least) << path << " is " << size.x << " x " << size.y << " dp";
    }
}

TEST_F(PlayWindowTest, TextAppearsOnlyInTheParentsDialogsTheExitConfirmationAndTheFrameCounter) {
    for (const engine::Text* text : all<engine::Text>()) {
        const std::string path = path_of(text->game_object());
        EXPECT_TRUE(under(path, TEXT_AREAS)) << path << " shows text";
    }
}

TEST_F(PlayWindowTest, EveryButtonButTheOnesTheSurgeryBindsDoesSomething) {
    // The home and pause buttons leave a treatment; the surgery binds them.
    const std::vector<std::string> bound_elsewhere = {"PlayWindow/Content/PlayPanel/HomeButton",
                                                      "PlayWindow/Content/TopButtons/PauseButton"};
    for (engine::Button* button : all<engine::Button>()) {
        const std::string path = path_of(button->game_object());
        if (under(path, bound_elsewhere)) continue;
        EXPECT_GT(button->on_click().size(), 0u) << path << " does nothing";
    }
}

}  // namespace

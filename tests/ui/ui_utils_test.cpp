// Finding interface elements, and the components they carry, under a screen point.
#include "ui/ui_utils.h"

#include <gtest/gtest.h>

#include "common/game_fixture.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/interface_input.h"
#include "engine/ui/rect_transform.h"

using namespace engine;

namespace {

class UIUtilsTest : public testing_support::GameTest {
protected:
    // A canvas with a panel; on the panel a button whose label is drawn in front of it.
    void SetUp() override {
        GameTest::SetUp();
        auto* canvas = GameObject::create("UI")->add_component<Canvas>();
        panel = element("Panel", canvas->transform(), {600, 400});
        button = element("Button", panel->transform(), {200, 100});
        button->game_object().add_component<Button>();
        label = element("Label", button->transform(), {100, 50});
        point = *interface_input().screen_center(label->game_object());
    }
    static Image* element(const char* name, Transform& parent, Vec2 size) {
        GameObject* o = GameObject::create(name, &parent);
        o->add_component<RectTransform>()->set_size_delta(size);
        return o->add_component<Image>();
    }
    Image* panel = nullptr;
    Image* button = nullptr;
    Image* label = nullptr;
    Vec2 point;
};

TEST_F(UIUtilsTest, ElementsUnderAPointComeFrontMostFirst) {
    const auto hits = UIUtils::GetElementsUnderPoint(point);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0], label);
    EXPECT_EQ(hits[1], button);
    EXPECT_EQ(hits[2], panel);
    EXPECT_TRUE(UIUtils::GetElementsUnderPoint({-10, -10}).empty());
}

TEST_F(UIUtilsTest, SearchTypeDecidesWhereTheComponentIsLookedFor) {
    using Search = UIUtils::ElementSearchType;
    Button* expected = button->game_object().get_component<Button>();
    // The label itself has no button, but the button (hit after it) does.
    EXPECT_EQ(UIUtils::GetElementUnderPoint<Button>(point, Search::Self), expected);
    // The label's ancestor is the button.
    EXPECT_EQ(UIUtils::GetElementUnderPoint<Button>(point, Search::SelfOrAncestors), expected);
    // With only the panel hit, it has no button of its own.
    label->set_raycast_target(false);
    button->set_raycast_target(false);
    EXPECT_EQ(UIUtils::GetElementUnderPoint<Button>(point, Search::Self), nullptr);
    // The panel, hit alone now, has the button among its descendants.
    EXPECT_EQ(UIUtils::GetElementUnderPoint<Button>(point, Search::SelfOrDescendants), expected);
    EXPECT_EQ(UIUtils::GetElementUnderPoint<Button>({-10, -10}, Search::SelfOrDescendants), nullptr);
}

}  // namespace

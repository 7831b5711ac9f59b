#pragma once
// A small game scene for interface tests: a world component whose play window has every part the UI
// system touches, and a runtime record for it.
#include <memory>

#include "common/game_fixture.h"
#include "engine/math/color.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/boot/boot_fixture.h"
#include "framework/boot/vesper.h"
#include "presentation/tween/stween_image_color.h"
#include "ui/captcha_popup.h"
#include "ui/options_widget.h"
#include "ui/play_panel.h"
#include "ui/play_window.h"
#include "ui/ui_progress_bar.h"
#include "world/runtime_data.h"
#include "world/world_authoring.h"
#include "world/world_system.h"

namespace testing_support {

// Base: the engine fixture, or one that also packages and opens the databases.
template <class Base>
class PlayWindowTestOf : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        using namespace engine;
        GameObject* world_object = GameObject::create("World");
        world = world_object->add_component<Vesper::World::WorldAuthoring>();
        // The tests drive the interface themselves; the scene's boot stays out of the way.
        world->set_enabled(false);
        world->level_transform = &GameObject::create("Level")->transform();

        GameObject* canvas = GameObject::create("PlayWindow");
        canvas->add_component<Canvas>();
        window = canvas->add_component<PlayWindow>();
        world->play_window = window;
        Transform& root = canvas->transform();

        window->top_buttons = element("TopButtons", root);
        window->title = element("Title", root);
        window->gdpr = element("GDPR", root);
        window->main_menu_elements = element("MainMenu", root)->get_component<RectTransform>();
        window->exit_popup = element("ExitPopup", root)->get_component<RectTransform>();
        window->tool_move_tutorial = element("ToolHand", root);
        // The dialogs start closed, as the game's own window has them.
        window->gdpr->set_active(false);
        window->exit_popup->game_object().set_active(false);

        // The hallway hand fades out through its "color_tween".
        GameObject* hand = element("HallHand", root);
        auto* fade = hand->add_component<STweenImageColor>();
        fade->tween_name = "color_tween";
        fade->tween_time = 0.5f;
        fade->start_color = Color{1, 1, 1, 0};
        fade->end_color = Color::white();
        window->hall_move_tutorial = hand;

        // The black screen: its initial state is dark, its forward run clears it.
        GameObject* black = element("BlackScreen", root);
        auto* clear = black->add_component<STweenImageColor>();
        clear->tween_time = 0.5f;
        clear->start_color = Color{0, 0, 0, 1};
        clear->end_color = Color{0, 0, 0, 0};
        window->black_screen = clear;
        black->set_active(false);

        GameObject* panel_object = element("PlayPanel", root);
        panel = panel_object->add_component<PlayPanel>();
        window->play_panel = panel;
        panel->haptic_button_line = element("HapticLine", panel_object->transform());
        GameObject* progress = element("LevelProgress", panel_object->transform());
        panel->level_progress = progress;
        GameObject* icons = element("ToolIcons", progress->transform());
        panel->tool_icons = icons;
        element("Drill", icons->transform());
        element("Spoon", icons->transform());
        auto* bar = element("ProgressBar", progress->transform())->add_component<UIProgressBar>();
        bar->fill_bar = bar->game_object().get_component<Image>();
        panel->tool_progress_bar = bar;

        GameObject* options_object = element("Options", root);
        options = options_object->add_component<OptionsWidget>();
        options->center_position = element("Center", options_object->transform())->get_component<RectTransform>();
        for (const char* name : {"Sound", "Music", "Fps"})
            options->buttons.push_back(element(name, options_object->transform())->get_component<RectTransform>());
        window->options_widget = options;

        GameObject* gate = element("Captcha", root);
        gate->set_active(false);
        captcha = gate->add_component<CaptchaPopup>();
        captcha->problem_text = element("Problem", gate->transform(), true)->get_component<Text>();
        captcha->input_text = element("Input", gate->transform(), true)->get_component<Text>();
        window->captcha_popup = captcha;
    }

    // Makes the runtime record of the scene, as a level load does.
    std::shared_ptr<Vesper::World::RuntimeData> make_runtime() { return Vesper::World::WorldSystem::get_runtime(true); }

    // An interface element under `parent`: a rectangle with an image, or with a text label.
    static engine::GameObject* element(const char* name, engine::Transform& parent, bool text = false) {
        engine::GameObject* o = engine::GameObject::create(name, &parent);
        o->add_component<engine::RectTransform>();
        if (text)
            o->add_component<engine::Text>();
        else
            o->add_component<engine::Image>();
        return o;
    }
    engine::GameObject* icon(const char* name) const {
        return &panel->tool_icons->transform().find(name)->game_object();
    }

    Vesper::World::WorldAuthoring* world = nullptr;
    PlayWindow* window = nullptr;
    PlayPanel* panel = nullptr;
    OptionsWidget* options = nullptr;
    CaptchaPopup* captcha = nullptr;
};

// With the databases packaged into a temporary folder and opened, as the framework boot does.
class PlayWindowTest : public PlayWindowTestOf<BootTest> {
protected:
    void SetUp() override {
        PlayWindowTestOf::SetUp();
        Vesper::Vesper::init();
    }
};

}  // namespace testing_support

#include "content/scenes/play_window_builder.h"

#include <array>
#include <string>

#include "content/scenes/scene_parts.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/screen_area.h"
#include "engine/ui/text.h"
#include "presentation/tween/stween_image_color.h"
#include "presentation/tween/stween_move_ui.h"
#include "ui/captcha_popup.h"
#include "ui/loading_cover.h"
#include "ui/modal_backdrop.h"
#include "ui/on_off_button.h"
#include "ui/options_panel.h"
#include "ui/options_widget.h"
#include "ui/play_panel.h"
#include "ui/play_window.h"
#include "ui/sound_on_off_button.h"
#include "ui/turn_device_notice.h"
#include "ui/ui_handlers.h"
#include "ui/ui_progress_bar.h"
#include "ui/ui_texts.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using Vesper::World::UIHandlers;
using Vesper::World::UITexts;

// Binds a button's click to a handler of a component of the window (found again at each click, so a copy
// of the window calls its own handlers).
template <class Owner>
void bind(engine::Button& b, Owner* target, void (Owner::*handler)()) {
    b.on_click().add([owner = engine::Ref<Owner>(target), handler] {
        if (Owner* o = owner.get()) (o->*handler)();
    });
}

constexpr Vec2 TOP{0.5f, 1.0f};
constexpr Vec2 TOP_LEFT{0.0f, 1.0f};
constexpr Vec2 TOP_RIGHT{1.0f, 1.0f};
// Dims the screen behind an open dialog.
constexpr engine::Color BACKDROP_COLOR{0.1f, 0.06f, 0.12f, 0.45f};
// Behind the turn-the-device picture: the cream of the interface's art, hiding the game that stands still.
constexpr engine::Color TURN_DEVICE_COLOR{1.0f, 0.953f, 0.863f, 1.0f};

// The tools a procedure names, as the tray shows them; each has its icon in the progress group.
constexpr std::array<const char*, 21> TOOL_ICONS{"Napkin",
                                                 "Tweezers",
                                                 "Brush",
                                                 "Ultrasound",
                                                 "Drill",
                                                 "Spoon",
                                                 "Rinse",
                                                 "Gel",
                                                 "Ultraviolet",
                                                 "Antiseptic",
                                                 "Sucker",
                                                 "Forceps",
                                                 "Veneer",
                                                 "Braces",
                                                 "XRay",
                                                 "Syringe",
                                                 "Scalpel",
                                                 "Cottonwool",
                                                 "AntisepticSurgery",
                                                 "BracesUp",
                                                 "BracesDown"};

SoundOnOffButton* sound_toggle(const std::string& name, Transform& parent, Vec2 at, Vec2 anchor) {
    engine::Button* b = button(name, parent, at, {96.0f, 96.0f}, "UI/button_round", anchor);
    engine::Image* icon = image("Icon", b->transform(), {0.0f, 0.0f}, {64.0f, 64.0f}, "UI/icon_sound_on");
    icon->set_raycast_target(false);
    auto* toggle = b->game_object().add_component<SoundOnOffButton>();
    toggle->icon = icon;
    toggle->soundOnSprite = "UI/icon_sound_on";
    toggle->soundOffSprite = "UI/icon_sound_off";
    return toggle;
}

// A full-screen backdrop drawn right behind `dialog` (a child of `content`) and shown while it is: it reaches
// past the safe area to every edge of the screen.
void add_backdrop(GameObject& dialog, Transform& content) {
    GameObject* object = full_panel(dialog.name() + "Backdrop", content);
    object->add_component<engine::ScreenArea>()->set_area(engine::ScreenArea::Area::Whole);
    auto* dim = object->add_component<engine::Image>();
    dim->set_color(BACKDROP_COLOR);
    dim->transform().set_sibling_index(dialog.transform().sibling_index());
    dim->game_object().set_active(dialog.active_self());
    dialog.add_component<ModalBackdrop>()->backdrop = &dim->game_object();
}

void make_top_buttons(Transform& content, PlayWindow& window) {
    GameObject* top = panel("TopButtons", content, {0.0f, -60.0f}, {1280.0f, 120.0f}, TOP);
    window.top_buttons = top;
    button("PauseButton", top->transform(), {70.0f, 0.0f}, {96.0f, 96.0f}, "UI/button_pause", {0.0f, 0.5f});
    // Hidden until a level shows it: it shares the top-left corner with the home button.
    top->set_active(false);
}

PlayPanel* make_play_panel(Transform& content, UIHandlers& handlers) {
    GameObject* object = full_panel("PlayPanel", content);
    auto* play_panel = object->add_component<PlayPanel>();
    Transform& p = object->transform();
    engine::Button* home = button("HomeButton", p, {70.0f, -70.0f}, {96.0f, 96.0f}, "UI/button_home", TOP_LEFT);
    bind(*home, &handlers, &UIHandlers::pause_tapped);
    play_panel->home_button = &home->game_object();
    // Only a treatment shows it: in the hallway there is nothing to leave.
    home->game_object().set_active(false);
    // The options button opens the fold-out right below it; the panel shows in the hallway and the surgery.
    button("OptionsButton", p, {-80.0f, -70.0f}, {96.0f, 96.0f}, "UI/button_options", TOP_RIGHT);
    engine::Button* rate_us =
        button("RateUsButton", p, {180.0f, -70.0f}, {96.0f, 96.0f}, "UI/button_rate_us", TOP_LEFT);
    bind(*rate_us, &handlers, &UIHandlers::rate_us_tapped);
    play_panel->rate_us_button = &rate_us->game_object();
    engine::Button* haptic =
        button("HapticButton", p, {-300.0f, -70.0f}, {96.0f, 96.0f}, "UI/button_haptic", TOP_RIGHT);
    bind(*haptic, &handlers, &UIHandlers::haptic_tapped);
    engine::Image* line =
        image("HapticButtonLine", haptic->transform(), {0.0f, 0.0f}, {96.0f, 12.0f}, "UI/strike_line");
    line->set_raycast_target(false);
    line->game_object().set_active(false);
    play_panel->haptic_button_line = &line->game_object();
    play_panel->sound_button = sound_toggle("SoundButton", p, {-190.0f, -70.0f}, TOP_RIGHT);
    bind(*play_panel->sound_button->game_object().get_component<engine::Button>(), &handlers,
         &UIHandlers::sound_tapped);

    GameObject* progress = panel("LevelProgress", p, {0.0f, -70.0f}, {420.0f, 100.0f}, TOP);
    play_panel->level_progress = progress;
    GameObject* icons = panel("ToolIcons", progress->transform(), {-160.0f, 0.0f}, {90.0f, 90.0f});
    play_panel->tool_icons = icons;
    for (const char* tool : TOOL_ICONS) {
        engine::Image* icon =
            image(tool, icons->transform(), {0.0f, 0.0f}, {90.0f, 90.0f}, std::string("UI/Tools/") + tool);
        icon->set_raycast_target(false);
        icon->game_object().set_active(false);
    }
    engine::Image* back =
        image("ToolProgressBar", progress->transform(), {50.0f, 0.0f}, {300.0f, 36.0f}, "UI/progress_back");
    back->set_raycast_target(false);
    engine::Image* fill = image("Fill", back->transform(), {0.0f, 0.0f}, {292.0f, 28.0f}, "UI/progress_fill");
    fill->set_raycast_target(false);
    fill->set_type(engine::Image::Type::Filled);
    fill->set_fill_method(engine::Image::FillMethod::Horizontal);
    fill->set_fill_amount(0.0f);
    auto* bar = back->game_object().add_component<UIProgressBar>();
    bar->fill_bar = fill;
    play_panel->tool_progress_bar = bar;
    progress->set_active(false);
    return play_panel;
}

// The fold-out options under the options button: sound and music toggles and the options panel's opener,
// flying out of the centre point.
OptionsWidget* make_options_widget(Transform& content, engine::Ref<GameObject> options_panel) {
    GameObject* options = panel("OptionsWidget", content, {-80.0f, -290.0f}, {96.0f, 330.0f}, TOP_RIGHT);
    // Inactive while it is wired: the widget records its buttons' unfolded places when it wakes.
    options->set_active(false);
    GameObject* center = panel("CenterPosition", options->transform(), {0.0f, 220.0f}, {10.0f, 10.0f});
    SoundOnOffButton* sound = sound_toggle("SoundButton", options->transform(), {0.0f, 110.0f}, {0.5f, 0.5f});
    SoundOnOffButton* music = sound_toggle("MusicButton", options->transform(), {0.0f, 0.0f}, {0.5f, 0.5f});
    engine::Button* settings =
        button("SettingsButton", options->transform(), {0.0f, -110.0f}, {96.0f, 96.0f}, "UI/button_settings");
    settings->on_click().add([options_panel] {
        if (GameObject* p = options_panel.get()) p->set_active(true);
    });
    music->soundOnSprite = "UI/icon_music_on";
    music->soundOffSprite = "UI/icon_music_off";
    music->follows_music = true;
    auto* widget = options->add_component<OptionsWidget>();
    widget->sound_button = sound;
    widget->music_button = music;
    widget->center_position = center->get_component<engine::RectTransform>();
    for (GameObject* b : {&sound->game_object(), &music->game_object(), &settings->game_object()})
        widget->buttons.emplace_back(b->get_component<engine::RectTransform>());
    const engine::Ref<OptionsWidget> ref = widget;
    sound->game_object().get_component<engine::Button>()->on_click().add([ref] {
        if (OptionsWidget* w = ref.get()) w->sound_tapped();
    });
    music->game_object().get_component<engine::Button>()->on_click().add([ref] {
        if (OptionsWidget* w = ref.get()) w->music_tapped();
    });
    options->set_active(true);
    sound->game_object().set_active(false);
    music->game_object().set_active(false);
    settings->game_object().set_active(false);
    return widget;
}

// A toggle drawn as an icon button with a tick badge in its corner while on.
OnOffButton* on_off_toggle(const std::string& name, Transform& parent, Vec2 at, const std::string& sprite,
                           engine::Button*& button_out) {
    button_out = button(name, parent, at, {120.0f, 120.0f}, sprite);
    engine::Image* tick = image("Tick", button_out->transform(), {42.0f, 42.0f}, {40.0f, 40.0f}, "UI/icon_tick");
    tick->set_raycast_target(false);
    auto* toggle = button_out->game_object().add_component<OnOffButton>();
    toggle->use_graphic = true;
    toggle->tip_icon = &tick->game_object();
    return toggle;
}

// The options panel: vibration, frame counter, sound and music toggles, the contact button (behind the
// parental gate) and the close button. Opened from the options widget.
GameObject* make_options_panel(Transform& content, UIHandlers& handlers) {
    engine::Image* background = popup("OptionsPanel", content, {0.0f, 0.0f}, {800.0f, 420.0f});
    Transform& o = background->transform();
    // Inactive while it is wired, so it first shows the settings when it opens.
    background->game_object().set_active(false);
    auto* options = background->game_object().add_component<OptionsPanel>();
    engine::Button* b = nullptr;
    options->vibration_button = on_off_toggle("VibrationButton", o, {-270.0f, 50.0f}, "UI/button_haptic", b);
    bind(*b, options, &OptionsPanel::vibration_tapped);
    options->show_fps_button = on_off_toggle("FrameCounterButton", o, {-90.0f, 50.0f}, "UI/button_fps", b);
    bind(*b, options, &OptionsPanel::show_fps_tapped);
    SoundOnOffButton* sound = sound_toggle("SoundButton", o, {90.0f, 50.0f}, {0.5f, 0.5f});
    sound->game_object().get_component<engine::RectTransform>()->set_size_delta({120.0f, 120.0f});
    options->sound_button = sound;
    bind(*sound->game_object().get_component<engine::Button>(), options, &OptionsPanel::sound_tapped);
    SoundOnOffButton* music = sound_toggle("MusicButton", o, {270.0f, 50.0f}, {0.5f, 0.5f});
    music->game_object().get_component<engine::RectTransform>()->set_size_delta({120.0f, 120.0f});
    music->soundOnSprite = "UI/icon_music_on";
    music->soundOffSprite = "UI/icon_music_off";
    music->follows_music = true;
    options->music_button = music;
    bind(*music->game_object().get_component<engine::Button>(), options, &OptionsPanel::music_tapped);
    bind(*button("ContactButton", o, {0.0f, -120.0f}, {96.0f, 96.0f}, "UI/button_contact"), &handlers,
         &UIHandlers::contacts_gate_tapped);
    engine::Button* close = button("CloseButton", o, {350.0f, 160.0f}, {96.0f, 96.0f}, "UI/button_close");
    bind(*close, options, &OptionsPanel::close_tapped);
    const engine::Ref<GameObject> panel_object(&background->game_object());
    close->on_click().add([panel_object] {
        if (GameObject* p = panel_object.get()) p->set_active(false);
    });
    add_backdrop(background->game_object(), content);
    return &background->game_object();
}

void make_menus(Transform& content, PlayWindow& window, UIHandlers& handlers) {
    GameObject* menu = full_panel("MainMenuElements", content);
    menu->set_active(false);
    window.main_menu_elements = menu->get_component<engine::RectTransform>();
    engine::Image* title = image("Title", content, {0.0f, -140.0f}, {640.0f, 200.0f}, "UI/title", TOP);
    title->game_object().set_active(false);
    window.title = &title->game_object();
    GameObject* options_panel = make_options_panel(content, handlers);
    window.options_widget = make_options_widget(content, options_panel);
    // The panel opens over the fold-out: its backdrop, then the panel, in front of the fold-out's buttons.
    options_panel->get_component<ModalBackdrop>()->backdrop->transform().set_as_last_sibling();
    options_panel->transform().set_as_last_sibling();

    engine::Image* exit = popup("ExitPopup", content, {0.0f, 0.0f}, {640.0f, 360.0f});
    window.exit_popup = exit->game_object().get_component<engine::RectTransform>();
    label("Question", exit->transform(), {0.0f, 70.0f}, {560.0f, 120.0f}, UITexts::text("ExitPopup.Question"), 40);
    bind(*button("Yes", exit->transform(), {-130.0f, -90.0f}, {200.0f, 96.0f}, "UI/button_yes"), &handlers,
         &UIHandlers::play_window_exit_yes_tapped);
    bind(*button("No", exit->transform(), {130.0f, -90.0f}, {200.0f, 96.0f}, "UI/button_no"), &handlers,
         &UIHandlers::play_window_exit_no_tapped);
    exit->game_object().set_active(false);
    add_backdrop(exit->game_object(), content);
}

// The labels of the consent dialog's buttons take the face right of the button's icon (a page on the link
// buttons, a tick on the accept button), raised to the face above the button's lower rim, so a long word
// never runs over the icon.
constexpr Vec2 LINK_LABEL_AT{23.0f, 3.0f};
constexpr Vec2 LINK_LABEL_SIZE{262.0f, 60.0f};
constexpr Vec2 ACCEPT_LABEL_AT{38.0f, 4.0f};
constexpr Vec2 ACCEPT_LABEL_SIZE{246.0f, 76.0f};

GameObject* make_consent_dialog(Transform& content, UIHandlers& handlers) {
    engine::Image* dialog = popup("GDPR", content, {0.0f, 0.0f}, {900.0f, 520.0f});
    Transform& d = dialog->transform();
    label("Text", d, {0.0f, 110.0f}, {800.0f, 220.0f}, UITexts::text("GDPR.Text"), 32);
    bind(*button("PrivacyButton", d, {-200.0f, -60.0f}, {340.0f, 80.0f}, "UI/button_link"), &handlers,
         &UIHandlers::gdpr_privacy_policy_tapped);
    label("Label", d.find("PrivacyButton")->game_object().transform(), LINK_LABEL_AT, LINK_LABEL_SIZE,
          UITexts::text("GDPR.PrivacyButton"), 28);
    bind(*button("TermsButton", d, {200.0f, -60.0f}, {340.0f, 80.0f}, "UI/button_link"), &handlers,
         &UIHandlers::gdpr_terms_tapped);
    label("Label", d.find("TermsButton")->game_object().transform(), LINK_LABEL_AT, LINK_LABEL_SIZE,
          UITexts::text("GDPR.TermsButton"), 28);
    bind(*button("AcceptButton", d, {0.0f, -180.0f}, {360.0f, 100.0f}, "UI/button_accept"), &handlers,
         &UIHandlers::gdpr_accept_tapped);
    label("Label", d.find("AcceptButton")->game_object().transform(), ACCEPT_LABEL_AT, ACCEPT_LABEL_SIZE,
          UITexts::text("GDPR.AcceptButton"), 40);
    dialog->game_object().set_active(false);
    add_backdrop(dialog->game_object(), content);
    return &dialog->game_object();
}

CaptchaPopup* make_captcha(Transform& content) {
    // Wide and low, so it stays clear of the top row on the lowest screens: the problem and the answer on
    // the left, the keypad on the right.
    engine::Image* background = popup("CaptchaPopup", content, {0.0f, -40.0f}, {960.0f, 460.0f});
    Transform& c = background->transform();
    auto* gate = background->game_object().add_component<CaptchaPopup>();
    gate->problem_text = label("ProblemText", c, {-250.0f, 70.0f}, {420.0f, 80.0f}, "", 48);
    gate->input_text = label("InputText", c, {-250.0f, -30.0f}, {420.0f, 80.0f}, "", 48);
    const engine::Ref<CaptchaPopup> gate_ref = gate;
    for (int digit = 0; digit < 10; ++digit) {
        const int column = digit == 0 ? 1 : (digit - 1) % 3;
        const int row = digit == 0 ? 3 : (digit - 1) / 3;
        const Vec2 at{40.0f + 140.0f * static_cast<float>(column), 138.0f - 92.0f * static_cast<float>(row)};
        engine::Button* b = button("Num" + std::to_string(digit), c, at, {110.0f, 86.0f}, "UI/button_digit");
        label("Label", b->transform(), {0.0f, 0.0f}, {100.0f, 80.0f}, std::to_string(digit), 40);
        b->on_click().add([gate_ref, digit] {
            if (CaptchaPopup* g = gate_ref.get()) g->x_tapped(digit);
        });
    }
    button("BackArrow", c, {320.0f, -138.0f}, {110.0f, 86.0f}, "UI/button_back")->on_click().add([gate_ref] {
        if (CaptchaPopup* g = gate_ref.get()) g->backarrow_tapped();
    });
    button("CloseButton", c, {420.0f, 170.0f}, {80.0f, 80.0f}, "UI/button_close")->on_click().add([gate_ref] {
        if (CaptchaPopup* g = gate_ref.get()) g->close_tapped();
    });
    background->game_object().set_active(false);
    add_backdrop(background->game_object(), content);
    return gate;
}

void make_tutorial_hands(Transform& content, PlayWindow& window) {
    engine::Image* hall = image("HallMoveTutorial", content, {0.0f, -80.0f}, {160.0f, 160.0f}, "UI/hand", {0.5f, 0.5f});
    hall->set_raycast_target(false);
    // Run back to its initial state, the hand fades out.
    auto* fade = hall->game_object().add_component<STweenImageColor>();
    fade->tween_name = "color_tween";
    fade->start_color = {1.0f, 1.0f, 1.0f, 0.0f};
    fade->end_color = engine::Color::white();
    fade->tween_time = 0.5f;
    fade->tween_type = engine::Ease::Linear;
    // While shown, the hand sweeps sideways as a finger swiping the hallway would.
    auto* sweep = hall->game_object().add_component<STweenMoveUI>();
    sweep->tween_name = "sweep";
    sweep->relative = true;
    sweep->position = {-320.0f, 0.0f};
    sweep->tween_time = 0.9f;
    sweep->tween_type = engine::Ease::InOutSine;
    sweep->loop_type = STweenSettings::LoopType::LoopPingPong;
    sweep->loops = 0;
    sweep->auto_start_on_enable = true;
    hall->game_object().set_active(false);
    window.hall_move_tutorial = &hall->game_object();
    engine::Image* tool = image("ToolMoveTutorial", content, {0.0f, 0.0f}, {160.0f, 160.0f}, "UI/hand");
    tool->set_raycast_target(false);
    tool->game_object().set_active(false);
    window.tool_move_tutorial = &tool->game_object();
}

// In front of everything: the picture that asks for the device to be turned while it is held upright, on a
// backdrop over the whole screen, the picture itself in the middle of the safe area.
void make_turn_device_notice(Transform& root) {
    GameObject* turn = full_panel("TurnDevice", root);
    auto* backdrop = turn->add_component<engine::Image>();
    backdrop->set_color(TURN_DEVICE_COLOR);
    backdrop->set_enabled(false);
    GameObject* safe = full_panel("SafeArea", turn->transform());
    safe->add_component<engine::ScreenArea>();
    engine::Image* picture = image("Picture", safe->transform(), {0.0f, 0.0f}, {800.0f, 800.0f}, "UI/turn_device");
    picture->set_raycast_target(false);
    picture->game_object().set_active(false);
    turn->add_component<TurnDeviceNotice>()->picture = &picture->game_object();
}

}  // namespace

GameObject* build_play_window() {
    GameObject* root = GameObject::create(PLAY_WINDOW);
    auto* canvas = root->add_component<engine::Canvas>();
    canvas->set_reference_resolution({1280.0f, 720.0f});
    // The whole 1280 x 720 layout stays on every screen shape: wider screens widen it, narrower (4:3)
    // ones make it taller.
    canvas->set_match(engine::Canvas::Match::Expand);
    canvas->set_sorting_order(10);
    auto* handlers = root->add_component<UIHandlers>();
    auto* window = root->add_component<PlayWindow>();
    window->canvas_screen = canvas;
    window->canvas_overlay = canvas;

    // Every control lies in the safe area, clear of a notch and the screen's rounded corners; the dialogs'
    // backdrops reach out of it to the screen's edges, as the black screen, the loading cover and the
    // turn-the-device backdrop beside it do.
    GameObject* content = full_panel("Content", root->transform());
    content->add_component<engine::ScreenArea>();
    window->content = content;
    Transform& c = content->transform();
    make_top_buttons(c, *window);
    window->play_panel = make_play_panel(c, *handlers);
    // Over the panel, under every dialog.
    make_tutorial_hands(c, *window);
    make_menus(c, *window, *handlers);
    const engine::Ref<OptionsWidget> options = window->options_widget;
    engine::Transform* options_button = window->play_panel->transform().find("OptionsButton");
    options_button->game_object().get_component<engine::Button>()->on_click().add([options] {
        if (OptionsWidget* w = options.get()) w->handle_tap();
    });
    window->gdpr = make_consent_dialog(c, *handlers);
    window->captcha_popup = make_captcha(c);
    window->confetti_position = panel("ConfettiPosition", c, {0.0f, -120.0f}, {10.0f, 10.0f}, TOP);
    // Shown while the frame counter is on (the camera rig's FpsCounter writes it).
    engine::Text* fps = label("FrameCounter", c, {110.0f, 30.0f}, {200.0f, 40.0f}, "", 24);
    auto* fps_rect = fps->game_object().get_component<engine::RectTransform>();
    fps_rect->set_anchor_min({0.0f, 0.0f});
    fps_rect->set_anchor_max({0.0f, 0.0f});
    fps->set_enabled(false);

    auto* black = full_panel("BlackScreen", root->transform())->add_component<engine::Image>();
    black->set_color({0.0f, 0.0f, 0.0f, 1.0f});
    black->set_raycast_target(false);
    // Its initial state is the dark screen; the forward run clears it.
    auto* fade = black->game_object().add_component<STweenImageColor>();
    fade->tween_name = "black_screen";
    fade->start_color = {0.0f, 0.0f, 0.0f, 1.0f};
    fade->end_color = {0.0f, 0.0f, 0.0f, 0.0f};
    fade->tween_time = 0.6f;
    fade->tween_type = engine::Ease::InOutQuad;
    black->game_object().set_active(false);
    window->black_screen = fade;
    auto* cover = full_panel("LoadingCover", root->transform())->add_component<engine::Image>();
    cover->set_sprite("UI/loading_background");
    cover->game_object().add_component<LoadingCover>();
    make_turn_device_notice(root->transform());
    return root;
}

}  // namespace content

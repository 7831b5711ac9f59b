#include "ui/play_window.h"

void PlayWindow::remap(const engine::CloneMap& map) {
    map.remap(content);
    map.remap(top_buttons);
    map.remap(confetti_position);
    map.remap(tool_move_tutorial);
    map.remap(hall_move_tutorial);
    map.remap(canvas_overlay);
    map.remap(canvas_screen);
    map.remap(main_menu_elements);
    map.remap(options_widget);
    map.remap(exit_popup);
    map.remap(play_panel);
    map.remap(title);
    map.remap(gdpr);
    map.remap(captcha_popup);
    map.remap(black_screen);
}

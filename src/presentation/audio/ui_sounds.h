#pragma once
// UISounds: the interface sounds a caller can ask SFX::play_ui_sound for.
#include <cstdint>

enum class UISounds : int32_t {
    click_positive = 0,
    click_negative = 1,
    click_pause = 2,
    popup = 3,
    level_start = 4,
    scroll_left = 5,
    scroll_right = 6,
};

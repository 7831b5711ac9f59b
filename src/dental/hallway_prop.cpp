#include "dental/hallway_prop.h"

#include "presentation/audio/sfx.h"
#include "presentation/tween/stween.h"

namespace {

constexpr const char* WIGGLE = "wiggle";

}  // namespace

void HallwayProp::wiggle() {
    STween* tween = STween::get_tween_by_name(&game_object(), WIGGLE);
    if (!tween || tween->is_tweening()) return;
    tween->start_tween();
    SFX::pop(0.0f);
}

bool HallwayProp::wiggling() const {
    const STween* tween = STween::get_tween_by_name(&game_object(), WIGGLE);
    return tween && tween->is_tweening();
}

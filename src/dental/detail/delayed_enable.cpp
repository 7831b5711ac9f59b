#include "dental/detail/delayed_enable.h"

#include "engine/scene/handle.h"
#include "engine/tween/tween_system.h"

namespace dental_detail {

void enable_after(engine::Component& component, float delay) {
    engine::Ref<engine::Component> target(&component);
    engine::tweens().delayed_call(&component.game_object(), delay, [target] {
        if (target) target->set_enabled(true);
    });
}

}  // namespace dental_detail

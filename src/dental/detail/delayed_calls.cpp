#include "dental/detail/delayed_calls.h"

#include "engine/scene/handle.h"
#include "engine/tween/tween_system.h"

namespace dental_detail {

int32_t delayed_call(engine::Component& owner, float delay, std::function<void()> action) {
    return engine::tweens().delayed_call(&owner.game_object(), delay, std::move(action)).id();
}

void cancel(int32_t id) { engine::tweens().cancel(id); }

void enable_after(engine::Component& component, float delay) {
    engine::Ref<engine::Component> target(&component);
    delayed_call(component, delay, [target] {
        if (target) target->set_enabled(true);
    });
}

}  // namespace dental_detail

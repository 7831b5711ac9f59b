// The gum-surgery looks of the tools: the syringe's injection and the cotton wool's soaking.
#include <algorithm>

#include "dental/dental_tool.h"
#include "engine/scene/if_alive.h"
#include "presentation/tween/stween.h"
#include "presentation/tween/stween_system.h"

void DentalTool::syringe_animation(std::function<void()> on_complete) {
    if (syringe_puncture_spot) syringe_puncture_spot->set_active(true);
    STween* plunger = syringe_pedal ? syringe_pedal->get_component<STween>() : nullptr;
    auto finish = engine::if_alive(this, [done = std::move(on_complete)](DentalTool& tool) {
        if (tool.syringe_puncture_spot) tool.syringe_puncture_spot->set_active(false);
        if (done) done();
    });
    if (!plunger) {
        // A syringe without a plunger empties at once.
        if (syringe_fill_pivot) syringe_fill_pivot->transform().set_local_scale({1.0f, 0.0f, 1.0f});
        finish();
        return;
    }
    engine::Ref<STween> plunger_ref(plunger);
    plunger->set_on_complete([plunger_ref, finish] {
        // Only this injection's run calls back.
        if (STween* tween = plunger_ref.get()) tween->set_on_complete({});
        finish();
    });
    plunger->start_tween();
    engine::Ref<engine::GameObject> fill = syringe_fill_pivot;
    STweenSystem::value(&game_object(), 1.0f, 0.0f, plunger->tween_time, [fill](float x) {
        if (engine::GameObject* pivot = fill.get()) pivot->transform().set_local_scale({1.0f, x, 1.0f});
    });
}

float DentalTool::use_cottonwool(float strength) {
    float soaked = use_health;
    if (used_sprite_renderer) {
        const engine::Color look = used_sprite_renderer->color();
        soaked = std::min(look.a + strength, 1.0f);
        used_sprite_renderer->set_color(look.with_alpha(soaked));
    } else {
        soaked = std::min(use_health + strength, 1.0f);
    }
    use_health = soaked;
    return soaked;
}

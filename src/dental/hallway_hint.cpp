#include "dental/hallway_hint.h"

#include <cmath>
#include <limits>

#include "dental/detail/world_state.h"
#include "dental/waiting_patient.h"
#include "engine/core/clock.h"
#include "engine/input/fingers.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/game_object.h"
#include "engine/scene/if_alive.h"
#include "framework/ids/xxhash.h"
#include "presentation/tween/stween_system.h"
#include "ui/ui_system.h"
#include "world/runtime_data.h"
#include "world/s.h"

namespace {

using Vesper::World::GameState;

const uint32_t HALL_MOVE_TUTORIAL = Vesper::XXHash::of("hall_move_tutorial");
// The finger comes in from up and to the right of the animal.
constexpr engine::Vec3 TAP_APPROACH{0.6f, 0.8f, 0.0f};

// Where a tap on the animal lands: on its body, above its feet.
constexpr engine::Vec3 TAP_ON_BODY{0.0f, 1.1f, 0.0f};

// The waiting animal nearest the middle of the view, or none.
WaitingPatient* nearest_waiting_animal() {
    const auto runtime = Vesper::World::S::r();
    const engine::Ref<engine::Camera> camera = dental_detail::main_camera();
    if (!runtime || !camera) return nullptr;
    const float middle = camera->transform().position().x;
    WaitingPatient* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const engine::Ref<WaitingPatient>& ref : runtime->game_characters) {
        WaitingPatient* animal = ref.get();
        if (!animal || !animal->game_object().active_in_hierarchy()) continue;
        const float distance = std::fabs(animal->transform().position().x - middle);
        if (distance < best) {
            best = distance;
            nearest = animal;
        }
    }
    return nearest;
}

}  // namespace

void HallwayHint::update() {
    const bool quiet = dental_detail::game_state_is(GameState::Hallway) && !dental_detail::interface_busy() &&
                       engine::fingers().touching().empty();
    if (!quiet) {
        _idle = 0.0f;
        // A touch or a dialog takes the hint away at once.
        if (_tap_tween_id != -1) {
            STweenSystem::stop(_tap_tween_id);
            _tap_tween_id = -1;
        }
        hide_finger();
        return;
    }
    _idle += engine::clock().delta_time();
    if (_idle < IDLE_SECONDS) return;
    _idle = 0.0f;
    show();
}

void HallwayHint::show() {
    Vesper::World::UISystem::show_tutorial(HALL_MOVE_TUTORIAL);
    WaitingPatient* animal = nearest_waiting_animal();
    _tapped = animal;
    if (!animal || !tap_finger) return;
    const engine::Vec3 to = animal->transform().position() + TAP_ON_BODY;
    STweenSystem::stop(_tap_tween_id);
    tap_finger->game_object().set_active(true);
    tap_finger->set_position(to + TAP_APPROACH);
    // Down onto the animal and back up once, then gone.
    _tap_tween_id = STweenSystem::move(tap_finger.get(), to + TAP_APPROACH, to, true, TAP_MOVE_SECONDS)
                        .set_loop_ping_pong(1)
                        .set_on_complete(engine::if_alive(this,
                                                          [](HallwayHint& hint) {
                                                              hint._tap_tween_id = -1;
                                                              hint.hide_finger();
                                                          }))
                        .id();
}

WaitingPatient* HallwayHint::tapped() const { return _tapped.get(); }

void HallwayHint::hide_finger() {
    if (tap_finger) tap_finger->game_object().set_active(false);
}

void HallwayHint::remap(const engine::CloneMap& map) {
    Component::remap(map);
    map.remap(tap_finger);
    map.remap(_tapped);
}

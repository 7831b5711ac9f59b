// The idle half of TouchController: the pointing finger comes back when the child stops touching.
#include "dental/auto_lock_behaviour.h"
#include "dental/detail/world_state.h"
#include "dental/tool_tutorial.h"
#include "dental/touch_controller.h"
#include "dental/treatment.h"
#include "engine/core/clock.h"
#include "world/s.h"

namespace Vesper::World {

namespace {

// Seconds without a touch before the finger shows, and the least time between two showings.
constexpr float EARLY_IDLE_SECONDS = 2.9f;
constexpr float EARLY_REPEAT_SECONDS = 6.0f;
constexpr float IDLE_SECONDS = 5.0f;
constexpr float REPEAT_SECONDS = 10.0f;

}  // namespace

void TouchController::show_tutorial_when_idle(Treatment& treatment) {
    ToolTutorial* tutorial = treatment.tool_tutorial.get();
    const AutoLockBehaviour* lock = AutoLockBehaviour::i();
    // Only while a tool can be picked: before the tray has arrived the finger would point from a moving
    // tool, and the tray's arrival shows it anyway in an early session.
    if (!tutorial || !lock || treatment.is_treatment_complete ||
        !dental_detail::game_state_is(GameState::TreatmentPickTool))
        return;
    const bool early = S::early_session();
    const float since_shown = static_cast<float>(engine::clock().time()) - tutorial->last_show_time;
    if (lock->inactivity_time() > (early ? EARLY_IDLE_SECONDS : IDLE_SECONDS) &&
        since_shown > (early ? EARLY_REPEAT_SECONDS : REPEAT_SECONDS))
        tutorial->show(true);
}

}  // namespace Vesper::World

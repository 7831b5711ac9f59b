#include "world/timeline_actions.h"

#include <string>
#include <vector>

#include "dental/consts.h"
#include "dental/dental_office.h"
#include "dental/game_prefabs.h"
#include "dental/hallway.h"
#include "dental/patient.h"
#include "dental/touch_controller.h"
#include "dental/waiting_patient.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "framework/ids/id_system.h"
#include "presentation/tween/stween_system.h"
#include "presentation/utils/sdebug.h"
#include "presentation/utils/transform_extensions.h"
#include "ui/play_window.h"
#include "ui/ui_system.h"
#include "world/camera_system.h"
#include "world/game_system.h"
#include "world/level_authoring.h"
#include "world/player_prefs_system.h"
#include "world/runtime_data.h"
#include "world/s.h"
#include "world/scamera_view.h"
#include "world/state_system.h"
#include "world/timeline_update_system.h"
#include "world/world_authoring.h"
#include "world/world_system.h"

namespace Vesper::World {
namespace {

constexpr uint32_t GDPR_GATE = ::Vesper::XXHash::of("gdpr");

}  // namespace

std::shared_ptr<::Vesper::SCameraViewDataWrapper> TimelineActions::get_camera_view_wrapper(const Record& record) {
    if (record.event_type != ::Vesper::STimelineEventType::TweenCameraEvent) return nullptr;
    auto* view = ::Vesper::IdSystem::get_by_id<SCameraViewDataAuthoring>(record.object_id);
    return view ? view->camera_view_data : nullptr;
}

void TimelineActions::time_update_func(float v) { engine::clock().set_time_scale(v); }

void TimelineActions::tween_camera(Record record) {
    const auto wrapper = get_camera_view_wrapper(record);
    if (!wrapper) {
        engine::log::error("tween_camera: record at " + std::to_string(record.time) + " names no camera view (" +
                           std::to_string(record.object_id) + "); the camera stays");
        return;
    }
    if (SCameraView* view = SCameraView::i()) view->set_data(wrapper->camera_view);
    CameraSystem::tween_to_view(record.f, wrapper->camera_view.tween_type, false, nullptr);
}

void TimelineActions::scale_time(Record record) { GameSystem::scale_time(record.f, record.f1); }

void TimelineActions::disable_touches(Record record) {
    if (TouchController* touch = TouchController::i()) touch->set_disabled(record.param_hash != Consts::FALSE_HASH);
}

void TimelineActions::set_active(Record record) {
    if (record.object_id == 0) return;
    if (::Vesper::SSerializable* object = ::Vesper::IdSystem::get_by_id(record.object_id))
        object->game_object().set_active(record.param_hash == Consts::TRUE_HASH);
}

void TimelineActions::show_menu(Record record) { UISystem::show_menu(record.hash); }

void TimelineActions::show_tutorial(Record record) {
    if (S::early_session()) UISystem::show_tutorial(record.hash);
}

void TimelineActions::prepare_level(Record /*record*/) {
    const std::shared_ptr<RuntimeData> runtime = S::r();
    if (!runtime) return;
    WorldAuthoring* world = runtime->world.get();
    Hallway* hallway = engine::scenes().find_first_object_of_type<Hallway>();
    if (!hallway) {
        engine::log::error("prepare_level: the level has no Hallway; no animals placed");
        return;
    }
    if (world) world->hallway = hallway;
    DentalOffice* office = engine::scenes().find_first_object_of_type<DentalOffice>();
    if (!office) {
        engine::log::error("prepare_level: the level has no DentalOffice; no animals placed");
        return;
    }
    if (world) world->office = office;
    const GamePrefabs* prefabs = GamePrefabs::i();
    const std::vector<const WaitingPatient*> all =
        prefabs ? prefabs->characters() : std::vector<const WaitingPatient*>{};
    if (all.empty()) {
        engine::log::error("prepare_level: GamePrefabs lists no waiting-animal templates");
        return;
    }
    std::vector<const WaitingPatient*> candidates = all;
    for (const auto& placement_ref : hallway->character_placements) {
        engine::Transform* placement = placement_ref.get();
        if (!placement) continue;
        if (candidates.empty()) candidates = all;
        const int p = engine::random().range(0, static_cast<int>(candidates.size()));
        const WaitingPatient* chosen = candidates[static_cast<std::size_t>(p)];
        candidates.erase(candidates.begin() + p);
        engine::GameObject* instance = engine::instantiate(chosen->game_object(), placement->parent());
        auto* patient = instance->get_component<WaitingPatient>();
        if (!patient) continue;
        runtime->game_characters.push_back(patient);
        TransformExtensions::copy_world(instance->transform(), *placement);
        patient->set_layer(WaitingPatient::PLAYER_LAYER());
        patient->enable_animator(0.1f);
    }
}

void TimelineActions::start_game(Record /*record*/) { StateSystem::change_state(GameState::Hallway); }

void TimelineActions::show_black_screen(Record /*record*/) { UISystem::dim_screen(false); }

void TimelineActions::treat(Record record) {
    const GamePrefabs* prefabs = GamePrefabs::i();
    const std::vector<const WaitingPatient*> characters =
        prefabs ? prefabs->characters() : std::vector<const WaitingPatient*>{};
    if (record.i < 0 || record.i >= static_cast<int32_t>(characters.size())) {
        engine::log::error("treat: patient kind " + std::to_string(record.i) + " is outside the " +
                           std::to_string(characters.size()) + " kinds of GamePrefabs.game_characters");
        return;
    }
    const Patient* patient = characters[static_cast<std::size_t>(record.i)]->patient_prefab.get();
    if (!patient) {
        engine::log::error("treat: patient kind " + std::to_string(record.i) + " has no patient template");
        return;
    }
    StateSystem::change_state(GameState::TreatmentTransition);
    GameSystem::prepare_patient(*patient);
}

void TimelineActions::play_music(Record /*record*/) {}

void TimelineActions::check_gdpr(Record /*record*/) {
    if (PlayerPrefsSystem::get_prefs()->gdpr_accepted()) {
        TimelineUpdateSystem::open_unique_gate(GDPR_GATE);
        return;
    }
    PlayWindow* window = UISystem::play_window();
    if (window && window->gdpr)
        window->gdpr->set_active(true);
    else
        engine::log::error("check_gdpr: the play window has no consent dialog; the game waits at the gdpr gate");
}

void TimelineActions::victory(Record /*record*/) {}

void TimelineActions::restart(Record /*record*/) {
    STweenSystem::stop_all();
    WorldSystem::clear_world();
    engine::scenes().reload_active();
}

void TimelineActions::hide_ui(Record /*record*/) { UISystem::show_buttons(S::r(), false); }

void TimelineActions::print(Record record) {
    if (!record.s.empty())
        sdebug::print(record.s);
    else
        sdebug::print(record.f);
}

}  // namespace Vesper::World

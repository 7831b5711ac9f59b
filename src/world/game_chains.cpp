#include "world/game_chains.h"

#include <string>

#include "dental/game_prefabs.h"
#include "dental/touch_controller.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/physics3d/physics_settings.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "framework/chains/scall_chain.h"
#include "framework/commands/scmd.h"
#include "framework/commands/scmdc.h"
#include "framework/effects/seffect_factory.h"
#include "framework/registry/sfog.h"
#include "presentation/audio/sfx.h"
#include "presentation/tween/stween_system.h"
#include "presentation/utils/cu.h"
#include "ui/play_window.h"
#include "ui/ui_system.h"
#include "world/camera_system.h"
#include "world/level_load_system.h"
#include "world/level_regions.h"
#include "world/runtime_data.h"
#include "world/s.h"
#include "world/scamera_view.h"
#include "world/timeline_update_system.h"
#include "world/world_system.h"

namespace Vesper::World {
namespace {

void set_touch_disabled(bool disabled) {
    if (TouchController* touch = TouchController::i()) touch->set_disabled(disabled);
}

// Step B of the chain: the level is built; prepare the camera and interface and open the first region.
void level_data_loaded(const std::shared_ptr<RuntimeData>& runtime) {
    if (!runtime || runtime->destroyed) return;
    CameraSystem::init();
    set_touch_disabled(true);
    UISystem::init_ui();
    UISystem::show_buttons(runtime, false);
    LevelRegionRuntimeData* region = runtime->regions ? runtime->regions->current() : nullptr;
    if (!region) {
        engine::log::error("Level " + std::to_string(runtime->level_id) + " has no enabled region; nothing to show");
    } else {
        if (SCameraView* view = SCameraView::i()) view->set_data(region->data.camera_view);
        CameraSystem::tween_to_view(0.0f, 1, false, nullptr);
        GameChains::on_region_loaded();
    }
    ::Vesper::SFog::remove(GameChains::LEVEL_LOAD_CHAIN_ID);
    // Formed with the session's world id: a session of another world does not reach this world's handler.
    ::Vesper::SCmd::go(::Vesper::scmdc::sync_world_with_user_prefs_c());
    runtime->level_started = true;
}

}  // namespace

void GameChains::level_load_chain_go() {
    WorldSystem::clear_world();
    STweenSystem::stop_all();
    engine::clock().set_time_scale(1.0f);
    const std::shared_ptr<RuntimeData> runtime = WorldSystem::get_runtime(true);
    if (!runtime) {
        engine::log::error("The scene has no WorldAuthoring; the level-load chain does not run");
        return;
    }
    auto chain = std::make_shared<::Vesper::SCallChain>();
    const std::weak_ptr<::Vesper::SCallChain> weak_chain = chain;
    chain->add([runtime, weak_chain] {
        engine::physics_settings().auto_simulation = false;
        runtime->reset_data();
        TimelineUpdateSystem::set_paused(true);
        ::Vesper::SEffectFactory::init();
        LevelLoadSystem::load_from_command(
            [weak_chain] {
                if (const auto c = weak_chain.lock()) c->resume(LEVEL_DATA_LOADED);
            },
            false);
    });
    chain->add_resume(LEVEL_DATA_LOADED);
    chain->add([runtime] { level_data_loaded(runtime); });
    ::Vesper::SFog::add(LEVEL_LOAD_CHAIN_ID, std::any(chain));
    chain->go();
}

void GameChains::on_region_loaded() {
    const std::shared_ptr<RuntimeData> runtime = WorldSystem::runtime();
    if (!runtime || !runtime->regions) return;
    LevelRegionRuntimeData* current = runtime->regions->current();
    if (!current) return;
    engine::GameObject* tweenable = engine::GameObject::create("Tweenable", current->region_transform.get());
    engine::Transform& t = tweenable->transform();
    t.set_local_position({});
    t.set_local_rotation(engine::Quat{});
    t.set_local_scale(engine::Vec3::one());
    runtime->tweenable = &t;
    if (LevelRegionRuntimeData* previous = runtime->regions->previous())
        if (engine::Transform* root = previous->region_transform.get()) root->game_object().set_active(false);
    TimelineUpdateSystem::set_paused(false);
    set_touch_disabled(false);
    S::region_ready() = true;
    S::scene_transform() = current->region_transform;
    SFX::play_music(false);
}

void GameChains::hard_reload_level_scene() {
    STweenSystem::stop_all();
    WorldSystem::clear_world();
    engine::scenes().reload_active();
}

void GameChains::next_level_go() {
    const auto player = WorldSystem::get_player_data();
    const auto list = LevelLoadSystem::level_list();
    const int position = list ? list->id_to_item_index(player->last_loaded_level_id) : -1;
    if (list && position >= list->count() - 1) {
        player->level_index = 0;
        WorldSystem::save_player_data();
    }
    auto command = std::make_shared<::Vesper::SLevelLoadCommand>();
    command->source = ::Vesper::LevelLoadSource::NextLevel;
    command->show_main_menu = false;
    LevelLoadSystem::level_load_command() = command;
    if (const auto runtime = WorldSystem::runtime()) runtime->destroyed = true;
    hard_reload_level_scene();
}

void GameChains::pause_game() {
    const auto runtime = WorldSystem::runtime();
    if (!runtime || runtime->paused) return;
    runtime->paused = true;
    engine::clock().set_time_scale(0.0f);
    SFX::pause_music();
}

void GameChains::resume_game() {
    const auto runtime = WorldSystem::runtime();
    if (!runtime || !runtime->paused) return;
    runtime->paused = false;
    engine::clock().set_time_scale(1.0f);
    SFX::resume_music();
}

namespace {
const ::Vesper::SEffect* effect_template(const std::string& path) {
    if (path.empty()) return nullptr;
    const engine::GameObject* prefab = GamePrefabs::load(path);
    return prefab ? prefab->get_component<::Vesper::SEffect>() : nullptr;
}
}  // namespace

void EffectSystem::show_confetti_at(engine::Vec3 point) {
    const GamePrefabs* prefabs = GamePrefabs::i();
    if (const auto* effect = prefabs ? effect_template(prefabs->victory_confetti_effect) : nullptr)
        ::Vesper::SEffectFactory::create(*effect, point, false);
}

void EffectSystem::show_big_confetti(engine::Vec3 offset) {
    const GamePrefabs* prefabs = GamePrefabs::i();
    const auto* effect = prefabs ? effect_template(prefabs->victory_confetti_big_effect) : nullptr;
    PlayWindow* window = UISystem::play_window();
    if (!effect || !window || !window->confetti_position) return;
    // The node is an interface element, so its position is a point of the screen: the main camera takes
    // it into the world, where the effect plays in front of the patient.
    const engine::Vec3 at = CU::screen_to_world_point(window->confetti_position->transform().position().xy());
    ::Vesper::SEffectFactory::create(*effect, at + offset, false);
}

void EffectSystem::stone_splinters(engine::Vec3 point) {
    const GamePrefabs* prefabs = GamePrefabs::i();
    if (const auto* effect = prefabs ? effect_template(prefabs->stone_effect) : nullptr)
        ::Vesper::SEffectFactory::create(*effect, point, true);
}

}  // namespace Vesper::World

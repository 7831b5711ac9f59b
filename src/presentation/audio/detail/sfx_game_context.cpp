#include "presentation/audio/detail/sfx_game_context.h"

#include "dental/game_prefabs.h"
#include "framework/resources/resource_factory.h"
#include "world/player_prefs_system.h"
#include "world/runtime_data.h"
#include "world/s.h"

namespace sfx_detail {

bool sound_off() { return Vesper::World::PlayerPrefsSystem::get_prefs()->sound_off(); }

bool music_off() { return Vesper::World::PlayerPrefsSystem::get_prefs()->music_off; }

bool in_surgery() {
    const auto r = Vesper::World::S::r();
    return r && r->state >= Vesper::World::GameState::TreatmentTransition;
}

engine::AudioClipPtr load_music(const std::string& name) { return Vesper::ResourceFactory::get_sound(name); }

void clear_music_cache() { Vesper::ResourceFactory::clear_sound_cache(); }

const engine::GameObject* sfx_template() {
    const GamePrefabs* prefabs = GamePrefabs::i();
    if (!prefabs || prefabs->sfx.empty()) return nullptr;
    return GamePrefabs::load(prefabs->sfx);
}

}  // namespace sfx_detail

#include "dental/tooth.h"

#include <algorithm>

#include "dental/consts.h"
#include "dental/dental_tool.h"
#include "dental/detail/model_support.h"
#include "dental/game_params.h"
#include "dental/game_prefabs.h"
#include "dental/patient.h"
#include "dental/treatment.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/scene.h"
#include "framework/core/ssingleton_asset.h"
#include "presentation/tween/stween.h"
#include "presentation/tween/stween_system.h"
#include "world/game_chains.h"

using dental_detail::is_done;
using dental_detail::lerp_color;
using engine::Color;

namespace {

constexpr float STONE_ALPHA_FLOOR = 0.25f;
constexpr Color TRANSPARENT_WHITE{1.0f, 1.0f, 1.0f, 0.0f};

float step(float progress, float speed) { return std::min(progress + engine::clock().delta_time() * speed, 1.0f); }

void set_color(const engine::Ref<engine::SpriteRenderer>& renderer, Color color) {
    if (renderer) renderer->set_color(color);
}

// Advances `progress` by frame time x `speed` and gives `renderer` the colour that far from `from` to `to`.
float advance_colour(float& progress, float speed, const engine::Ref<engine::SpriteRenderer>& renderer, Color from,
                     Color to) {
    progress = step(progress, speed);
    set_color(renderer, lerp_color(from, to, progress));
    return progress;
}

engine::SpriteRenderer* sprite_of(engine::Transform* layer) {
    return layer ? layer->game_object().get_component<engine::SpriteRenderer>() : nullptr;
}

void hide(engine::Transform* layer) {
    if (layer) layer->game_object().set_active(false);
}

const GameParams& params() {
    static const GameParams defaults;
    const GameParams* loaded = Vesper::SSingletonAsset<GameParams>::i();
    return loaded ? *loaded : defaults;
}

// Removes every child of `object` at once, so the copy shows only its own sprite from this frame on.
void remove_children(engine::GameObject& object) {
    while (!object.children().empty()) engine::destroy_immediate(object.children().back().get());
}

}  // namespace

engine::GameObject* Tooth::cavities_prep() const {
    if (!cavities) return nullptr;
    engine::Transform* prep = cavities->transform().find("Prep");
    return prep ? &prep->game_object() : nullptr;
}

void Tooth::init() {
    sprite_renderer = game_object().get_component<engine::SpriteRenderer>();
    if (sprite_renderer) sprite_renderer->set_enabled(true);
    tool_progress = 0.0f;
    _forceps_tween = STween::get_tween_by_name(&game_object(), "forceps");

    engine::Transform& self = transform();
    if (engine::Transform* layer = self.find("Stone")) {
        stone = &layer->game_object();
        hide(layer);
        stone_sprite_renderer = sprite_of(layer);
    }
    if (engine::Transform* layer = self.find("Cavities")) {
        cavities = &layer->game_object();
        cavities_drill_progress = 0.0f;
        hide(layer);
        cavities_sprite_renderer = sprite_of(layer);
        if (engine::Transform* prep = layer->find("Prep")) {
            cavities_prep_progress = 0.0f;
            hide(prep);
            cavities_prep_sprite_renderer = sprite_of(prep);
            set_color(cavities_prep_sprite_renderer, Color::white());
        }
    }
    if (engine::Transform* layer = self.find("Dirt")) {
        dirt = &layer->game_object();
        dirt_sprite_renderer = sprite_of(layer);
        hide(layer);
        if (dirt_sprite_renderer) _dirt_initial_color = dirt_sprite_renderer->color();
    }
    if (engine::Transform* layer = self.find("Bacteria")) {
        bacteria = &layer->game_object();
        bacteria_sprite_renderer = sprite_of(layer);
        hide(layer);
    }
    if (engine::Transform* layer = self.find("GelGoo")) {
        gel_goo = &layer->game_object();
        default_gel_goo_scale = layer->local_scale();
        layer->set_local_scale(engine::Vec3::zero());
        gel_goo_prep_sprite_renderer = sprite_of(layer);
        hide(layer);
    }
    if (engine::Transform* layer = self.find("Glow")) {
        _glow = &layer->game_object();
        _glow_sprite_renderer = sprite_of(layer);
        hide(layer);
    }
    if (engine::Transform* layer = self.find("BracesLink")) braces_link = &layer->game_object();
}

float Tooth::treat_stone(float speed) {
    float alpha = STONE_ALPHA_FLOOR;
    if (stone_sprite_renderer) {
        const Color color = stone_sprite_renderer->color();
        alpha = std::max(color.a - engine::clock().delta_time() * speed, STONE_ALPHA_FLOOR);
        stone_sprite_renderer->set_color(color.with_alpha(alpha));
    }
    if (stone) Vesper::World::EffectSystem::stone_splinters(stone->transform().position());
    float progress = 1.0f - std::min((alpha - STONE_ALPHA_FLOOR) / (1.0f - STONE_ALPHA_FLOOR), 1.0f);
    if (is_done(progress)) {
        if (stone) stone->set_active(false);
        progress = 1.0f;
    }
    tool_progress = std::min(progress, 1.0f);
    return progress;
}

float Tooth::drill_cavities(float speed) {
    if (cavities) Vesper::World::EffectSystem::stone_splinters(cavities->transform().position());
    tool_progress =
        advance_colour(cavities_drill_progress, speed, cavities_sprite_renderer, Color::white(), Color::black());
    return tool_progress;
}

float Tooth::treat_cavities_prep(float speed) {
    tool_progress =
        advance_colour(cavities_prep_progress, speed, cavities_prep_sprite_renderer, TRANSPARENT_WHITE, Color::white());
    return tool_progress;
}

float Tooth::treat_ultraviolet(float speed) {
    uv_progress = step(uv_progress, speed);
    if (gel_goo) {
        set_color(gel_goo_prep_sprite_renderer, lerp_color(Color::white(), Color::clear(), uv_progress));
        set_color(sprite_renderer, lerp_color(params().yellow_lighter_tooth_color, Color::white(), uv_progress));
    } else {
        if (cavities_sprite_renderer) cavities_sprite_renderer->set_enabled(false);
        set_color(cavities_prep_sprite_renderer, lerp_color(Color::white(), Color::clear(), uv_progress));
    }
    tool_progress = uv_progress;
    return uv_progress;
}

float Tooth::treat_brush(float speed) {
    tool_progress = advance_colour(dirt_progress, speed, dirt_sprite_renderer, _dirt_initial_color, Color::clear());
    return tool_progress;
}

float Tooth::treat_antiseptic(float speed) {
    tool_progress =
        advance_colour(antiseptic_progress, speed, bacteria_sprite_renderer, Color::white(), Color::clear());
    return tool_progress;
}

float Tooth::rinse(float speed) {
    rinse_progress = step(rinse_progress, speed);
    set_color(sprite_renderer,
              lerp_color(params().yellow_tooth_color, params().yellow_lighter_tooth_color, rinse_progress));
    tool_progress = rinse_progress;
    if (is_done(rinse_progress)) should_be_rinsed = false;
    return rinse_progress;
}

float Tooth::gel(float speed) {
    gel_progress = step(gel_progress, speed);
    if (gel_goo)
        gel_goo->transform().set_local_scale(
            dental_detail::lerp_clamped(engine::Vec3::zero(), default_gel_goo_scale, gel_progress));
    tool_progress = gel_progress;
    if (is_done(gel_progress)) should_be_gelled = false;
    return gel_progress;
}

float Tooth::forceps(float speed) {
    forceps_progress = step(forceps_progress, speed);
    if (is_done(forceps_progress)) {
        should_be_forcepsed = false;
        if (_forceps_tween) _forceps_tween->stop_tween();
    } else if (_forceps_tween && !_forceps_tween->is_tweening()) {
        _forceps_tween->start_tween();
    }
    return forceps_progress;
}

void Tooth::highlight(bool f) {
    if (!_glow) return;
    STweenSystem::stop(_glowing_tween_id);
    if (!f) {
        _glow->set_active(false);
        return;
    }
    _glow->set_active(true);
    set_color(_glow_sprite_renderer, Color::white());
    engine::Ref<engine::SpriteRenderer> glow = _glow_sprite_renderer;
    _glowing_tween_id = STweenSystem::value(_glow.get(), 1.0f, 0.1f, 0.5f,
                                            [glow](float x) {
                                                const float c = std::clamp(x, 0.0f, 1.0f);
                                                set_color(glow, Color(c, c, c, c));
                                            })
                            .set_loop_ping_pong(0)
                            .id();
}

void Tooth::enable_uv_view(bool f) {
    const GamePrefabs* prefabs = GamePrefabs::i();
    if (!prefabs || !sprite_renderer) return;
    if (auto material = dental_detail::tooth_material(f ? prefabs->uv_tooth_mat : prefabs->normal_tooth_mat))
        sprite_renderer->set_shared_material(std::move(material));
}

void Tooth::make_veneer(DentalTool& tool) {
    if (veneer) return;
    const int slot_index = static_cast<int>(tool.veneers.size());
    engine::Transform* slot = nullptr;
    if (tool.visual && slot_index < tool.visual->transform().child_count())
        slot = tool.visual->transform().child(slot_index);
    if (!slot) {
        engine::log::error("Veneer holder " + tool.game_object().name() + " has no slot " + std::to_string(slot_index) +
                           " for " + game_object().name());
        return;
    }
    engine::GameObject* copy =
        engine::instantiate(game_object(), transform().position(), transform().rotation(), transform().parent());
    copy->transform().set_parent(slot, true);
    copy->transform().set_position(slot->position());
    copy->transform().set_rotation(slot->rotation());
    remove_children(*copy);
    veneer = copy;
    auto* sprite = copy->get_component<engine::SpriteRenderer>();
    if (sprite) {
        sprite->set_sorting_layer_name("Tools");
        sprite->set_sorting_order(5);
        sprite->set_color(Color::white());
    }
    auto* piece = copy->add_component<DentalTool>();
    piece->tool_type = DentalToolType::Veneer;
    piece->applied_at_move = true;
    piece->activated = true;
    piece->apply_pivot = &copy->transform();
    piece->sprite_renderer = sprite;
    if (const int layer = Consts::TOOL_LAYER_ID(); layer >= 0) copy->set_layer(layer);
    tool.veneers.push_back(piece);
}

void Tooth::highlight_veneer() {
    game_object().set_active(true);
    if (sprite_renderer) sprite_renderer->set_enabled(false);
}

void Tooth::install_veneer() {
    tool_progress = 1.0f;
    if (!sprite_renderer) return;
    sprite_renderer->set_color(Color::white());
    sprite_renderer->set_enabled(true);
}

void Tooth::install_braces(DentalTool& tool) {
    if (brace_installed) return;
    brace_installed = true;
    if (tool.sprite_renderer) {
        tool.sprite_renderer->set_sorting_layer_name("Player");
        tool.sprite_renderer->set_sorting_order(18);
    }
    tool.transform().set_parent(&transform(), true);
    tool.transform().set_local_position(engine::Vec3::zero());
    engine::destroy(&tool);
    if (Treatment* treatment = dental_detail::current_treatment(); treatment && treatment->patient)
        treatment->patient->update_braces();
    tool_progress = 1.0f;
}

void Tooth::remap(const engine::CloneMap& map) {
    Component::remap(map);
    map.remap(sprite_renderer);
    map.remap(stone);
    map.remap(cavities);
    map.remap(dirt);
    map.remap(bacteria);
    map.remap(gel_goo);
    map.remap(stone_sprite_renderer);
    map.remap(cavities_sprite_renderer);
    map.remap(cavities_prep_sprite_renderer);
    map.remap(dirt_sprite_renderer);
    map.remap(bacteria_sprite_renderer);
    map.remap(gel_goo_prep_sprite_renderer);
    map.remap(veneer);
    map.remap(braces_link);
    map.remap(_glow_sprite_renderer);
    map.remap(_glow);
    map.remap(_forceps_tween);
}

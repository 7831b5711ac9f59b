#include "presentation/audio/sfx.h"

#include "world/game_context.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_system.h"
#include "presentation/audio/detail/sfx_game_context.h"
#include "presentation/camera/scamera.h"
#include "presentation/tween/stween_system.h"

using engine::AudioClipPtr;
using engine::AudioSource;

namespace {

sfx_detail::SfxState& state() { return Vesper::World::GameContext::current().sfx(); }

constexpr float MUSIC_FADE_SECONDS = 2.0f;

struct ToolClips {
    AudioClipPtr SFXComponent::*start = nullptr;
    AudioClipPtr SFXComponent::*loop = nullptr;
    AudioClipPtr SFXComponent::*end = nullptr;
};

ToolClips tool_clips(DentalToolType type) {
    using C = SFXComponent;
    switch (type) {
        case DentalToolType::Drill:
            return {&C::drill_start, &C::drill_loop, &C::drill_end};
        case DentalToolType::Rinse:
            return {&C::rinse_start, &C::rinse_loop, &C::rinse_end};
        case DentalToolType::Spoon:
            return {&C::spoon_start, &C::spoon_loop, &C::spoon_end};
        case DentalToolType::Sucker:
            return {&C::sucker_start, &C::sucker_loop, &C::sucker_end};
        case DentalToolType::Ultrasound:
            return {&C::ultrasound_start, &C::ultrasound_loop, &C::ultrasound_end};
        // The lamp hums with the scaler's loop and ends on its own start sound.
        case DentalToolType::Ultraviolet:
            return {&C::ultraviolet_start, &C::ultrasound_loop, &C::ultraviolet_start};
        case DentalToolType::Brush:
            return {nullptr, &C::brush_loop, &C::brush_end};
        case DentalToolType::Antiseptic:
            return {nullptr, &C::antiseptic_loop, &C::antiseptic_end};
        case DentalToolType::XRay:
            return {nullptr, &C::xray_loop, &C::xray_end};
        case DentalToolType::Syringe:
            return {&C::syringe_start, &C::syringe_loop, &C::syringe_end};
        case DentalToolType::Scalpel:
            return {nullptr, &C::scalpel_loop, &C::scalpel_end};
        case DentalToolType::Cottonwool:
            return {nullptr, &C::cottonwool_loop, &C::cottonwool_end};
        case DentalToolType::AntisepticSurgery:
            return {nullptr, &C::antisepticsurgery_loop, &C::antisepticsurgery_end};
        case DentalToolType::Forceps:
            return {nullptr, &C::forceps_loop, &C::forceps_end};
        case DentalToolType::Gel:
            return {nullptr, &C::gel_loop, &C::gel_end};
        default:
            return {};
    }
}

AudioClipPtr clip_of(const SFXComponent* sfx, AudioClipPtr SFXComponent::*slot) {
    return sfx && slot ? sfx->*slot : nullptr;
}

// A named effect: its one clip at full volume.
void play_slot(AudioClipPtr SFXComponent::*slot) {
    SFX::check_sound_sources();
    SFX::play_once(clip_of(SFX::component(), slot));
}

bool is_boy(std::string_view name) { return name.find("Boy") != std::string_view::npos; }

}  // namespace

// --- Set-up and sources ---

engine::Ref<AudioSource>& SFX::music_loop() { return state().music_loop; }
SFXComponent* SFX::component() { return state().sfx_component.get(); }
bool SFX::fade_tween_on() { return state().fade_tween_on; }

void SFX::init() {
    state().sfx_component = SFXComponent::i();
    if (!state().sfx_component) instantiate_sfx_objects();
    state().effect_sources =
        state().sfx_component ? state().sfx_component->effect_sources : std::vector<engine::Ref<AudioSource>>{};
    state().music_loop = state().sfx_component ? state().sfx_component->music_source : engine::Ref<AudioSource>{};
}

void SFX::instantiate_sfx_objects() {
    const engine::GameObject* original = sfx_detail::sfx_template();
    if (!original) return;
    engine::GameObject* made = engine::instantiate(*original);
    auto* sfx = made->get_component<SFXComponent>();
    SFXComponent::set_instance(sfx);
    state().sfx_component = sfx;
}

bool SFX::has_effect_sources() {
    // Sources left over from a scene that has been unloaded count as none.
    return std::any_of(state().effect_sources.begin(), state().effect_sources.end(),
                       [](const auto& s) { return bool(s); });
}

void SFX::check_sound_sources() {
    if (!has_effect_sources()) init();
}

void SFX::stop_audio_source(AudioSource* source) {
    if (!source || !source->is_playing()) return;
    source->stop();
    source->set_clip(nullptr);
}

void SFX::pause_audio_source(AudioSource* source) {
    if (source && source->is_playing()) source->pause();
}

void SFX::resume_audio_source(AudioSource* source) {
    if (!source || source->is_playing()) return;
    // A paused source continues where it was; a stopped one starts its clip again.
    if (source->is_paused())
        source->unpause();
    else
        source->play();
}

// --- One-shot effects ---

void SFX::play_once(AudioSource* /*source*/, const AudioClipPtr& clip, float volume_scale) {
    if (!clip || sfx_detail::sound_off()) return;
    check_sound_sources();
    for (const auto& candidate : state().effect_sources) {
        if (!candidate || candidate->is_playing()) continue;
        candidate->play_one_shot(clip, volume_scale);
        return;
    }
}

AudioClipPtr SFX::random_clip(const std::vector<AudioClipPtr>& list) {
    if (list.empty()) return nullptr;
    return list[static_cast<size_t>(engine::random().range(0, static_cast<int>(list.size())))];
}

float SFX::volume_from_distance(float distance, float quiet_distance) {
    const float d = std::max(distance - 16.0f, 0.0f);
    const SCamera* rig = SCamera::i();
    const float z = rig ? rig->transform().position().z : 0.0f;
    const float v = 1.0f - std::fabs(z - d) / quiet_distance;
    return std::clamp(v, 0.0f, 1.0f);
}

void SFX::play_ui_sound(UISounds sound) {
    check_sound_sources();
    const SFXComponent* sfx = component();
    if (!sfx) return;
    if (sound == UISounds::click_positive)
        play_once(nullptr, sfx->click_positive, 1.0f);
    else if (sound == UISounds::popup)
        play_once(nullptr, sfx->popup, 1.0f);
}

void SFX::click_positive() { play_slot(&SFXComponent::click_positive); }
void SFX::click_negative() { play_slot(&SFXComponent::click_negative); }
void SFX::napkin() { play_slot(&SFXComponent::napkin); }
void SFX::xray_target_found() { play_slot(&SFXComponent::xray_target_found); }
void SFX::swoosh() { play_slot(&SFXComponent::screen_swoosh); }
void SFX::short_swoosh() { play_slot(&SFXComponent::short_swoosh); }
void SFX::door() { play_slot(&SFXComponent::door); }
void SFX::tool_complete() { play_slot(&SFXComponent::tool_complete); }
void SFX::victory() { play_slot(&SFXComponent::treatment_complete); }
void SFX::exhale() { play_slot(&SFXComponent::exhale); }
void SFX::forceps_drop_hard() { play_slot(&SFXComponent::forceps_drop_hard); }
void SFX::forceps_use() { play_slot(&SFXComponent::forceps_use); }

void SFX::pop(float distance) {
    check_sound_sources();
    if (const SFXComponent* sfx = component())
        play_once(nullptr, random_clip(sfx->pops), volume_from_distance(distance, SILENT_DISTANCE));
}

void SFX::scared(std::string_view name) {
    check_sound_sources();
    if (const SFXComponent* sfx = component())
        play_once(random_clip(is_boy(name) ? sfx->scared_boy : sfx->scared_girl));
}

void SFX::feels_pain(std::string_view name) {
    check_sound_sources();
    if (const SFXComponent* sfx = component())
        play_once(random_clip(is_boy(name) ? sfx->feels_pain_boy : sfx->feels_pain_girl));
}

void SFX::happy(std::string_view name) {
    check_sound_sources();
    if (const SFXComponent* sfx = component()) play_once(random_clip(is_boy(name) ? sfx->happy_boy : sfx->happy_girl));
}

// --- Tool sounds ---

void SFX::tool_loop(DentalToolType tool_type) {
    if (sfx_detail::sound_off()) return;
    check_sound_sources();
    SFXComponent* sfx = component();
    if (!sfx) return;
    const ToolClips clips = tool_clips(tool_type);
    const AudioClipPtr start = clip_of(sfx, clips.start);
    const AudioClipPtr loop = clip_of(sfx, clips.loop);
    play_once(start);

    AudioSource* tool = sfx->tool_source.get();
    if (!loop) {
        if (tool) tool->stop();
        return;
    }
    if (tool && tool->is_playing() && tool->clip() == loop) return;

    engine::GameObject& holder = sfx->game_object();
    STweenSystem::stop(&holder);
    engine::Ref<AudioSource> tool_ref = tool;
    auto start_loop = [tool_ref, loop] {
        if (!tool_ref) return;
        tool_ref->set_clip(loop);
        tool_ref->play();
    };
    if (!start) {
        start_loop();
        return;
    }
    // The loop follows the start sound without overlap, on game time like the tool itself.
    STweenSystem::delayed_call(&holder, start->length, start_loop);
}

void SFX::stop_tool_loop(DentalToolType tool_type) {
    check_sound_sources();
    SFXComponent* sfx = component();
    if (!sfx) return;
    STweenSystem::stop(&sfx->game_object());
    if (AudioSource* tool = sfx->tool_source.get()) tool->stop();
    if (sfx_detail::sound_off()) return;
    play_once(clip_of(sfx, tool_clips(tool_type).end));
}

// --- Music ---

engine::GameObject* SFX::music_object() { return state().music_loop ? &state().music_loop->game_object() : nullptr; }

void SFX::play_music(bool fade_in) {
    if (sfx_detail::music_off() || sfx_detail::sound_off()) return;
    check_sound_sources();
    const AudioClipPtr clip = sfx_detail::load_music(sfx_detail::in_surgery() ? SURGERY_MUSIC : HALLWAY_MUSIC);
    AudioSource* music = state().music_loop.get();
    if (!clip || !music) return;
    if (music->is_playing() && music->clip() && music->clip()->name == clip->name) return;

    stop_tweens();
    stop_music();
    if (fade_in) {
        music->set_volume(0.0f);
        engine::Ref<AudioSource> music_ref = music;
        engine::tweens()
            .value(music_object(), 0.0f, 1.0f, MUSIC_FADE_SECONDS)
            .set_ease(engine::Ease::Linear)
            .set_ignore_time_scale(true)
            .set_on_update([music_ref](float v) {
                if (music_ref) music_ref->set_volume(v);
            })
            .set_on_complete([] { state().fade_tween_on = false; });
        state().fade_tween_on = true;
    } else {
        music->set_volume(1.0f);
    }
    music->set_clip(clip);
    music->play();
    sfx_detail::clear_music_cache();
}

void SFX::stop_music() { stop_audio_source(state().music_loop.get()); }

void SFX::pause_music() { pause_audio_source(state().music_loop.get()); }

void SFX::resume_music() { resume_audio_source(state().music_loop.get()); }

void SFX::stop_tweens() {
    if (engine::GameObject* holder = music_object()) STweenSystem::stop(holder);
    state().fade_tween_on = false;
}

void SFX::fade_out_ambiance() {
    AudioSource* music = state().music_loop.get();
    if (!music || !music->is_playing()) return;
    if (state().fade_tween_on) {
        stop_tweens();
        music->set_volume(1.0f);
    }
    engine::Ref<AudioSource> music_ref = music;
    engine::tweens()
        .value(music_object(), 1.0f, 0.0f, MUSIC_FADE_SECONDS)
        .set_ease(engine::Ease::Linear)
        .set_ignore_time_scale(true)
        .set_on_update([music_ref](float v) {
            if (music_ref) music_ref->set_volume(v);
        })
        .set_on_complete([] {
            state().fade_tween_on = false;
            stop_music();
        });
    state().fade_tween_on = true;
}

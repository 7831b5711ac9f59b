// The patient flow of GameSystem: the walk to the office door, the seating zoom, the start of the
// treatment and the zoom out after it. Each step's callbacks hold handles of what they move and return
// quietly when a reload destroyed it.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include "dental/dental_office.h"
#include "dental/game_params.h"
#include "dental/game_prefabs.h"
#include "dental/hallway.h"
#include "dental/patient.h"
#include "dental/treatment.h"
#include "dental/waiting_patient.h"
#include "engine/camera/camera.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/math/saturating.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/tween/ease.h"
#include "presentation/audio/sfx.h"
#include "presentation/camera/scamera.h"
#include "presentation/tween/stween_system.h"
#include "ui/play_panel.h"
#include "ui/ui_system.h"
#include "world/camera_system.h"
#include "world/game_chains.h"
#include "world/game_context.h"
#include "world/game_system.h"
#include "world/level_regions.h"
#include "world/player_prefs.h"
#include "world/runtime_data.h"
#include "world/s.h"
#include "world/state_system.h"
#include "world/world_authoring.h"
#include "world/world_system.h"

namespace Vesper::World {
namespace {

using engine::Ref;
using engine::Transform;
using engine::Vec3;

constexpr float FLOAT_EPSILON = std::numeric_limits<float>::denorm_min();
constexpr const char* OFFICE_DISTANT_VIEW = "cv_office_distant";
// The office designs the rotation draws from (GamePrefabs.offices holds this many).
constexpr int OFFICE_DESIGNS = 4;
// A new office design is drawn after every this many seated patients.
constexpr int PATIENTS_PER_OFFICE = 5;
constexpr const char* WALKING_STATE = "Base Layer.Walking";
constexpr const char* OPEN_MOUTH_STATE = "Base Layer.OpenMouthIdle";
constexpr const char* COMPLETE_STATE = "Base Layer.PatientComplete";
constexpr std::string_view ANY_TEMPLATE = "*";

WorldAuthoring* world() { return WorldAuthoring::i(); }

const GameParams& params() {
    static const GameParams defaults;
    const GameParams* p = ::Vesper::SSingletonAsset<GameParams>::i();
    return p ? *p : defaults;
}

engine::Camera* main_camera() {
    SCamera* rig = SCamera::i();
    return rig ? rig->main_camera.get() : nullptr;
}

float clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }

// a / b component-wise; a zero component of b leaves a's component as it is.
Vec3 divide(Vec3 a, Vec3 b) {
    return {b.x != 0.0f ? a.x / b.x : a.x, b.y != 0.0f ? a.y / b.y : a.y, b.z != 0.0f ? a.z / b.z : a.z};
}

bool sits_on_girl_seat(const Patient& patient) {
    return patient.game_object().name().find("Girl") != std::string::npos;
}

Transform* seat_of(const DentalOffice& office, const Patient& patient) {
    return sits_on_girl_seat(patient) ? office.hare_girl_treat_placement.get() : office.treat_placement.get();
}

void place_camera_on_office_view() {
    CameraSystem::tween_to_view(std::string(OFFICE_DISTANT_VIEW), 0.0f, static_cast<int32_t>(engine::Ease::OutQuad),
                                false, nullptr);
}

// What both zooms move, captured when the zoom is set up.
struct Zoom {
    Ref<engine::Camera> camera;
    Ref<Patient> patient;
    Ref<DentalOffice> office;
    float from_size = 0.0f;
    float to_size = 0.0f;
    Vec3 from_scale;
    Vec3 to_scale;
    Vec3 from_position;
    Vec3 to_position;
    Vec3 chair_from_scale;
    Vec3 chair_to_scale;
    Vec3 chair_from_position;
    Vec3 chair_to_position;

    void apply(float value) const {
        const float x = clamp01(value);
        if (engine::Camera* c = camera.get()) c->set_orthographic_size(std::lerp(from_size, to_size, x));
        if (DentalOffice* o = office.get(); o && o->chair) {
            o->chair->set_local_scale(Vec3::lerp(chair_from_scale, chair_to_scale, x));
            o->chair->set_local_position(Vec3::lerp(chair_from_position, chair_to_position, x));
        }
        if (Patient* p = patient.get()) {
            p->transform().set_local_scale(Vec3::lerp(from_scale, to_scale, x));
            p->transform().set_position(Vec3::lerp(from_position, to_position, x));
        }
    }
};

// The zoom between the office's start placement and the patient's seat, in (`in`) or out. Nothing when
// the camera, the office or its placements are missing (logged).
bool make_zoom(Patient& patient, bool in, Zoom& zoom) {
    engine::Camera* camera = main_camera();
    DentalOffice* office = world() ? world()->office.get() : nullptr;
    Transform* seat = office ? seat_of(*office, patient) : nullptr;
    if (!camera || !office || !seat || !office->start_placement || !office->chair_start_placement ||
        !office->chair_treat_placement) {
        engine::log::error("GameSystem: no camera or office placements for " + patient.game_object().name() +
                           "; the patient is not zoomed");
        return false;
    }
    const Transform& start = *office->start_placement;
    const Transform& chair_start = *office->chair_start_placement;
    const Transform& chair_treat = *office->chair_treat_placement;
    const Vec3 s0 = patient.transform().local_scale();
    zoom.camera = camera;
    zoom.patient = &patient;
    zoom.office = office;
    zoom.from_size = camera->orthographic_size();
    zoom.from_scale = s0;
    if (in) {
        zoom.to_size = params().treatment_projection_size;
        zoom.to_scale = Vec3::scale(s0, divide(seat->local_scale(), start.local_scale()));
        zoom.from_position = start.position();
        zoom.to_position = seat->position();
        zoom.chair_from_scale = chair_start.local_scale();
        zoom.chair_to_scale = chair_treat.local_scale();
        zoom.chair_from_position = chair_start.local_position();
        zoom.chair_to_position = chair_treat.local_position();
    } else {
        zoom.to_size = params().default_projection_size;
        zoom.to_scale = Vec3::scale(s0, divide(start.local_scale(), seat->local_scale()));
        zoom.from_position = seat->position();
        zoom.to_position = start.position();
        zoom.chair_from_scale = chair_treat.local_scale();
        zoom.chair_to_scale = chair_start.local_scale();
        zoom.chair_from_position = chair_treat.local_position();
        zoom.chair_to_position = chair_start.local_position();
    }
    return true;
}

engine::TweenHandle run_zoom(const Zoom& zoom, std::function<void()> on_start, std::function<void()> on_complete) {
    const GameParams& p = params();
    return STweenSystem::value(&zoom.camera->game_object(), 0.0f, 1.0f, p.treatment_camera_zoom_time,
                               [zoom](float x) { zoom.apply(x); })
        .set_delay(p.treatment_delay)
        .set_on_start(std::move(on_start))
        .set_on_complete(std::move(on_complete));
}

void reload_scene() {
    STweenSystem::stop_all();
    WorldSystem::clear_world();
    engine::scenes().reload_active();
}

// The last steps of the walk: through the door, the hallway put away and the patient seated.
void enter_office(Ref<WaitingPatient> walker) {
    WaitingPatient* character = walker.get();
    if (!character) return;
    if (const auto runtime = S::r())
        for (const Ref<WaitingPatient>& other : runtime->game_characters)
            if (WaitingPatient* w = other.get(); w && w != character) w->game_object().set_active(false);
    if (PlayPanel* panel = UISystem::play_panel(); panel && panel->rate_us_button)
        panel->rate_us_button->set_active(false);
    UISystem::dim_screen(false);
    if (engine::Animator* animator = character->animator.get()) animator->set_enabled(false);
    character->game_object().set_active(false);
    if (const Patient* prefab = character->patient_prefab.get())
        GameSystem::prepare_patient(*prefab);
    else
        engine::log::error("GameSystem: " + character->game_object().name() + " has no patient template");
    SFX::play_music(true);
}

// From the walk line to the door; the screen darkens one second before the door.
void walk_to_door(Ref<WaitingPatient> walker) {
    WaitingPatient* character = walker.get();
    WorldAuthoring* w = world();
    if (!character || !w || !w->office_entry) return;
    Transform& node = character->transform();
    character->set_layer(WaitingPatient::FRONT_LAYER());
    CameraFollowSystem::start_following(&node);
    const Vec3 door = w->office_entry->position();
    const float t2 = Vec3::distance(node.position(), door) / character->speed;
    const auto darken = [] {
        SFX::swoosh();
        UISystem::dim_screen(true);
    };
    if (t2 <= 1.0f)
        darken();
    else
        STweenSystem::delayed_call(&character->game_object(), t2 - 1.0f, darken);
    STweenSystem::move(&node, node.position(), door, true, t2).set_on_complete([walker] {
        if (!walker) return;
        CameraFollowSystem::stop();
        SFX::door();
        STweenSystem::delayed_call(&walker->game_object(), 0.5f, [walker] { enter_office(walker); });
    });
}

std::optional<std::string> override_for(std::string_view prefab_name) {
    const auto& texts = GameContext::current().procedure_overrides().texts;
    if (const auto it = texts.find(prefab_name); it != texts.end()) return it->second;
    if (const auto it = texts.find(ANY_TEMPLATE); it != texts.end()) return it->second;
    return std::nullopt;
}

bool names_a_tool(const TreatmentSequenceData& sequence) {
    return std::any_of(sequence.tool_sequence.begin(), sequence.tool_sequence.end(),
                       [](const TreatmentToolData& step) { return step.tool_name != "next"; });
}

// The patient's parsed procedure, or the default one for a text that cannot be read, names no tool, or
// a patient without teeth.
TreatmentSequenceData procedure_of(const Patient& patient) {
    const std::string text = GameSystem::procedure_text(patient.prefab_name);
    TreatmentSequenceData sequence;
    try {
        sequence = GameSystem::parse_procedure(text);
    } catch (const std::invalid_argument& e) {
        engine::log::error("GameSystem: procedure of " + patient.prefab_name + " not read (" + e.what() +
                           "); the default procedure is used");
        return GameSystem::parse_procedure(GameSystem::DEFAULT_PROCEDURE);
    }
    if (!names_a_tool(sequence)) {
        engine::log::error("GameSystem: procedure \"" + text + "\" of " + patient.prefab_name +
                           " names no tool; the default procedure is used");
        return GameSystem::parse_procedure(GameSystem::DEFAULT_PROCEDURE);
    }
    if (patient.teeth.empty()) {
        engine::log::error("GameSystem: " + patient.prefab_name + " has no teeth; the default procedure is used");
        return GameSystem::parse_procedure(GameSystem::DEFAULT_PROCEDURE);
    }
    return sequence;
}

// The office for this patient: a copy of the current design in place of the office standing there.
DentalOffice* replace_office(WorldAuthoring& w) {
    const GamePrefabs* prefabs = GamePrefabs::i();
    const std::vector<const DentalOffice*> designs =
        prefabs ? prefabs->office_templates() : std::vector<const DentalOffice*>{};
    DentalOffice* old = w.office.get();
    if (designs.empty() || !old) {
        engine::log::error("GameSystem: no office designs or no office in the level; the office stays");
        return old;
    }
    int32_t index = WorldAuthoring::office_index();
    if (index < 0 || index >= static_cast<int32_t>(designs.size())) {
        engine::log::error("GameSystem: office index " + std::to_string(index) + " is outside the " +
                           std::to_string(designs.size()) + " designs; design 0 is used");
        index = 0;
    }
    Transform& old_node = old->transform();
    engine::GameObject* copy =
        engine::instantiate(designs[static_cast<size_t>(index)]->game_object(), old_node.parent());
    copy->transform().set_position(old_node.position());
    copy->transform().set_rotation(old_node.rotation());
    copy->transform().set_local_scale(old_node.local_scale());
    engine::destroy(&old->game_object());
    DentalOffice* office = copy->get_component<DentalOffice>();
    w.office = office;
    return office;
}

}  // namespace

void GameSystem::walk_to_office(WaitingPatient& character) {
    StateSystem::change_state(GameState::TreatmentTransition);
    if (engine::Animator* animator = character.animator.get())
        animator->play(WALKING_STATE, 0, engine::random().value());
    WorldAuthoring* w = world();
    if (!w || !w->walk_line || !w->office_entry) {
        engine::log::error("GameSystem: the scene has no walk line or office door; " + character.game_object().name() +
                           " stays");
        return;
    }
    if (!(character.speed > 0.0f) || !std::isfinite(character.speed)) {
        engine::log::error("GameSystem: walking speed " + std::to_string(character.speed) + " of " +
                           character.game_object().name() + " is not positive; 5 is used");
        character.speed = 5.0f;
    }
    Transform& node = character.transform();
    const float line_y = w->walk_line->position().y;
    const Vec3 p0 = node.position();
    const Vec3 on_line{p0.x, line_y, p0.z};
    const float t1 = std::abs(p0.y - line_y) / character.speed;
    if (Hallway* hallway = w->hallway.get()) hallway->open_door(true);

    // The camera slides over the animal: its rig moves, as the hallway's scrolling and the camera follow
    // move it, so the camera keeps its place on the rig.
    SCamera* rig = SCamera::i();
    const Ref<WaitingPatient> walker(&character);
    if (t1 <= 0.0f) {
        // Already on the line: no step down and no camera slide.
        if (rig) {
            Transform& c = rig->transform();
            c.set_position({p0.x, c.position().y, c.position().z});
        }
        walk_to_door(walker);
        return;
    }
    if (rig) {
        Transform& c = rig->transform();
        STweenSystem::move(&c, c.position(), {p0.x, c.position().y, c.position().z}, true, t1 * 0.9f);
    }
    STweenSystem::move(&node, p0, on_line, true, t1 * 1.5f).set_on_complete([walker] { walk_to_door(walker); });
}

void GameSystem::prepare_patient(const Patient& patient_prefab) {
    PlayerPrefs::set_level_play_count(engine::plus_one_saturated(PlayerPrefs::level_play_count()));
    place_camera_on_office_view();
    WorldAuthoring* w = world();
    if (!w) {
        engine::log::error("GameSystem: no world in the scene; " + patient_prefab.prefab_name + " is not seated");
        return;
    }
    DentalOffice* office = replace_office(*w);
    int32_t& treated = WorldAuthoring::treated_count();
    treated = engine::plus_one_saturated(treated);
    if (treated % PATIENTS_PER_OFFICE == 0) WorldAuthoring::office_index() = engine::random().range(0, OFFICE_DESIGNS);

    engine::GameObject* object = engine::instantiate(patient_prefab.game_object());
    Patient* patient = object->get_component<Patient>();
    if (LevelRegionRuntimeData* region = S::region(); region && region->region_transform)
        object->transform().set_parent(region->region_transform.get());
    if (office && office->start_placement) {
        object->transform().set_position(office->start_placement->position());
        object->transform().set_rotation(office->start_placement->rotation());
    }
    if (office) office->reset();

    Zoom zoom;
    if (!patient || !make_zoom(*patient, true, zoom)) {
        if (patient) start_treatment(*patient);
        return;
    }
    const Ref<Patient> seated(patient);
    const std::string prefab_name = patient_prefab.game_object().name();
    run_zoom(
        zoom, [] { SFX::swoosh(); },
        [seated, prefab_name] {
            Patient* p = seated.get();
            if (!p) return;
            if (engine::Animator* animator = p->animator.get()) animator->play(OPEN_MOUTH_STATE, 0);
            start_treatment(*p);
            SFX::feels_pain(prefab_name);
        });
}

void GameSystem::start_treatment(Patient& patient) {
    patient.reset();
    Treatment* treatment = world() ? world()->treatment.get() : nullptr;
    if (!treatment) {
        engine::log::error("GameSystem: the scene has no Treatment; " + patient.prefab_name + " is not treated");
        return;
    }
    treatment->reset();
    treatment->start_procedure(patient, procedure_of(patient));
    if (PlayPanel* panel = UISystem::play_panel(); panel && panel->home_button) panel->home_button->set_active(true);
}

void GameSystem::patient_complete(Patient& patient) {
    if (engine::Animator* animator = patient.animator.get()) animator->play(COMPLETE_STATE, 0);
    SFX::victory();
    patient.show_napkin(false, nullptr);
    EffectSystem::show_big_confetti({});
    UISystem::show_level_progress(false);
    place_camera_on_office_view();
    Zoom zoom;
    if (!make_zoom(patient, false, zoom)) {
        reload_scene();
        return;
    }
    const std::string name = patient.game_object().name();
    const Ref<engine::GameObject> camera_object(&zoom.camera->game_object());
    run_zoom(
        zoom, [name] { SFX::happy(name); },
        [camera_object] { STweenSystem::delayed_call(camera_object.get(), 1.0f, reload_scene); });
}

void GameSystem::scale_time(float new_scale, float scaling_time) {
    if (scaling_time < FLOAT_EPSILON) {
        engine::clock().set_time_scale(new_scale);
        return;
    }
    STweenSystem::value(engine::clock().time_scale(), new_scale, scaling_time, [](float v) {
        engine::clock().set_time_scale(v);
    }).set_ignore_time_scale(true);
}

engine::SpriteRenderer* GameSystem::highlight_sprite(engine::SpriteRenderer& parent) {
    const GamePrefabs* prefabs = GamePrefabs::i();
    const engine::GameObject* prefab = prefabs ? GamePrefabs::load(prefabs->sprite_highlight) : nullptr;
    if (!prefab) return nullptr;
    engine::GameObject* copy = engine::instantiate(*prefab, &parent.transform());
    auto* renderer = copy->get_component<engine::SpriteRenderer>();
    if (!renderer) {
        engine::log::error("GameSystem: the sprite highlight " + prefabs->sprite_highlight + " has no sprite renderer");
        engine::destroy(copy);
        return nullptr;
    }
    renderer->set_sprite(parent.sprite());
    Transform& t = copy->transform();
    t.set_local_position({});
    t.set_local_rotation(engine::Quat::identity());
    t.set_local_scale(prefab->transform().local_scale());
    return renderer;
}

void GameSystem::set_procedure_override(std::string template_or_star, std::string text) {
    GameContext::current().procedure_overrides().texts.insert_or_assign(std::move(template_or_star), std::move(text));
}

void GameSystem::clear_procedure_overrides() { GameContext::current().procedure_overrides().texts.clear(); }

std::string GameSystem::procedure_text(std::string_view prefab_name) {
    if (std::optional<std::string> text = override_for(prefab_name)) return *std::move(text);
    return std::string(procedure_for(prefab_name));
}

}  // namespace Vesper::World

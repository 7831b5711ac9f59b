#include "app/headless/game_report.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/headless/headless_game.h"
#include "app/headless/interface_controls.h"
#include "app/headless/patient_log.h"
#include "dental/waiting_patient.h"
#include "engine/audio/audio_source.h"
#include "engine/camera/camera.h"
#include "engine/camera/cameras.h"
#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "presentation/audio/sfx.h"
#include "presentation/utils/cu.h"
#include "ui/play_window.h"
#include "ui/ui_texts.h"
#include "world/game_system.h"
#include "world/player_prefs_system.h"
#include "world/runtime_data.h"
#include "world/s.h"
#include "world/timeline_update_system.h"
#include "world/world_system.h"

namespace app {

namespace {

using engine::Json;
using Vesper::World::WorldSystem;

Json vec3(engine::Vec3 v) { return Json::array({round4(v.x), round4(v.y), round4(v.z)}); }

// Every number rounded to 4 decimals (integers stay as they are).
Json rounded(Json value) {
    if (value.is_number_float()) return round4(value.get<double>());
    if (value.is_structured())
        for (auto& item : value) item = rounded(item);
    return value;
}

template <class Record>
Json record_json(const std::shared_ptr<Record>& record) {
    if (!record) return nullptr;
    return rounded(Json::parse(engine::record_to_json(*record, false)));
}

// The gates by name: the names the game opens gates by, and the id in decimal for any other gate.
Json gates() {
    Json out = Json::object();
    for (const auto& [id, link] : Vesper::World::TimelineUpdateSystem::gate_dict()) {
        std::string name = std::to_string(id);
        for (const char* known : {"gdpr"})
            if (CU::hash(known) == id) name = known;
        out[name] = Vesper::World::TimelineUpdateSystem::is_gate_open(id);
    }
    return out;
}

Json waiting_animals(const Vesper::World::RuntimeData* runtime) {
    Json out = Json::array();
    if (!runtime) return out;
    for (const engine::Ref<WaitingPatient>& animal : runtime->game_characters) {
        const WaitingPatient* patient = animal.get();
        if (!patient) continue;
        Json entry = Json::object();
        entry["template"] = Vesper::World::GameSystem::clean_name(patient->game_object().name());
        entry["position"] = vec3(patient->transform().position());
        entry["active"] = patient->game_object().active_in_hierarchy();
        out.push_back(entry);
    }
    return out;
}

Json camera_section() {
    const engine::Ref<engine::Camera> camera = engine::cameras().main();
    if (!camera) return nullptr;
    Json out = Json::object();
    out["position"] = vec3(camera->transform().position());
    out["orthographic_size"] = round4(camera->orthographic_size());
    return out;
}

Json key_values() {
    Json out = Json::object();
    for (const char* key : {"SoundOff", "GDPRAccepted", "LevelPlayCount"}) out[key] = engine::prefs().get_int(key, 0);
    return out;
}

// The clip of the music source while it sounds.
Json music() {
    engine::AudioSource* source = SFX::music_loop().get();
    if (!source || !source->is_playing() || !source->clip()) return nullptr;
    return source->clip()->name;
}

const PlayWindow* play_window() { return engine::scenes().find_first_object_of_type<PlayWindow>(true); }

bool consent_dialog_shown(const PlayWindow& window) {
    const engine::GameObject* dialog = window.gdpr.get();
    return dialog && dialog->active_in_hierarchy();
}

// An interface object shows when it is active and draws something: an enabled graphic that is not fully
// transparent.
bool shows(const engine::GameObject& object) {
    std::vector<engine::Graphic*> graphics;
    object.get_components(graphics);
    return std::any_of(graphics.begin(), graphics.end(),
                       [](const engine::Graphic* g) { return g->is_active_and_enabled() && g->color().a > 0.0f; });
}

void collect_visible(const engine::GameObject& object, const std::string& path, std::vector<std::string>& out) {
    if (!object.active_in_hierarchy()) return;
    if (shows(object)) out.push_back(path);
    for (const auto& child : object.children()) collect_visible(*child, path + "/" + child->name(), out);
}

// The paths of the interface objects that show, sorted.
Json interface_section() {
    std::vector<std::string> visible;
    engine::scenes().for_each_root([&](engine::GameObject& root) {
        if (root.get_component<engine::Canvas>()) collect_visible(root, root.name(), visible);
    });
    std::sort(visible.begin(), visible.end());
    Json out = Json::object();
    out["visible"] = visible;
    out["controls"] = controls_json(interface_controls());
    return out;
}

}  // namespace

Json game_report(const PatientLog& patients) {
    const std::shared_ptr<Vesper::World::RuntimeData> runtime = WorldSystem::runtime();
    Json report = Json::object();
    report["screen"] = Json::array({engine::screen().width(), engine::screen().height()});
    if (runtime) {
        report["state"] = Vesper::World::game_state_name(runtime->state);
        report["state_value"] = static_cast<int>(runtime->state);
        report["level_started"] = runtime->level_started;
    } else {
        report["state"] = nullptr;
        report["state_value"] = nullptr;
        report["level_started"] = false;
    }
    report["region_ready"] = Vesper::World::S::region_ready();
    const PlayWindow* window = play_window();
    report["visible_dialog"] = window ? Json(window->visible_dialog) : Json(nullptr);
    report["consent_dialog"] = window && consent_dialog_shown(*window);
    report["language"] = Vesper::World::UITexts::current().language();
    report["gates"] = gates();
    report["timeline_paused"] = Vesper::World::TimelineUpdateSystem::paused();
    report["waiting_animals"] = waiting_animals(runtime.get());
    report["camera"] = camera_section();
    report["player_data"] = record_json(WorldSystem::get_player_data());
    report["player_prefs"] = record_json(Vesper::World::PlayerPrefsSystem::get_prefs());
    report["key_values"] = key_values();
    report["music"] = music();
    report["interface"] = interface_section();
    report["errors"] = engine::log::error_count();
    report["patients"] = patients.to_json();
    return report;
}

}  // namespace app

#include "dental/surgery_fixture.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "backends/null/manifest_clip_loader.h"
#include "dental/game_prefabs.h"
#include "dental/world_fixture.h"
#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/record.h"
#include "engine/physics/layers.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "framework/core/ssingleton_asset.h"
#include "framework/registry/sfog.h"
#include "presentation/audio/sfx_template.h"
#include "presentation/tween/stween_move.h"
#include "world/game_system.h"
#include "world/runtime_data.h"
#include "world/s.h"
#include "world/world_authoring.h"

namespace dental_test {
namespace {

std::string read_text(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every clip the packaged slots name, half a second long.
std::string manifest_for(const std::string& slots_text) {
    engine::Json manifest = engine::Json::object();
    const engine::Json slots = engine::Json::parse(slots_text);
    for (const auto& [key, value] : slots.items()) {
        if (value.is_string()) manifest[value.get<std::string>() + ".ogg"] = 0.5;
        if (value.is_array())
            for (const auto& item : value) manifest[item.get<std::string>() + ".ogg"] = 0.5;
    }
    return manifest.dump();
}

engine::GameObject* child(engine::Transform* parent, const std::string& name, engine::Vec3 position = {}) {
    engine::GameObject* object = engine::GameObject::create(name, parent);
    object->transform().set_local_position(position);
    return object;
}

engine::SpriteRenderer* with_sprite(engine::GameObject* object, const std::string& sprite) {
    auto* renderer = object->add_component<engine::SpriteRenderer>();
    renderer->set_sprite(sprite);
    return renderer;
}

engine::GameObject* layer(engine::Transform* tooth, const std::string& name) {
    engine::GameObject* object = child(tooth, name);
    with_sprite(object, "tooth_" + name);
    return object;
}

DentalTool* add_tool(engine::Transform* tray, const std::string& name, DentalToolType type) {
    engine::GameObject* object = child(tray, name);
    auto* tool = object->add_component<DentalTool>();
    tool->tool_type = type;
    tool->sprite_renderer = with_sprite(object, "tool_" + name);
    tool->apply_pivot = &object->transform();
    tool->applied_at_move = true;
    return tool;
}

}  // namespace

engine::GameObject* add_tooth(engine::Transform* parent, const std::string& name, engine::Vec3 position) {
    engine::GameObject* object = child(parent, name, position);
    with_sprite(object, "tooth");
    object->add_component<Tooth>();
    engine::Transform* self = &object->transform();
    layer(self, "Stone");
    engine::GameObject* cavities = layer(self, "Cavities");
    layer(&cavities->transform(), "Prep");
    layer(self, "Dirt")->get_component<engine::SpriteRenderer>()->set_color({0.6f, 0.4f, 0.2f, 0.9f});
    layer(self, "Bacteria");
    layer(self, "GelGoo")->transform().set_local_scale({0.8f, 0.6f, 1.0f});
    layer(self, "Glow");
    layer(self, "BracesLink")->set_active(false);
    return object;
}

void SurgeryTest::SetUp() {
    GameTest::SetUp();
    engine::SortingLayers::add("Player");
    engine::SortingLayers::add("Tools");
    engine::physics_layers().set_name(8, "Tool");

    const std::string slots = read_text(FANGWICK_SOURCE_DIR "/assets/sounds/slots.json");
    _mixer = std::make_shared<backends::NullAudioMixer>();
    engine::audio().set_mixer(_mixer);
    engine::audio().set_clip_loader(std::make_shared<backends::ManifestClipLoader>(
        backends::ManifestClipLoader::from_text(manifest_for(slots), "test manifest")));
    engine::resources().register_template(std::string(SFX_TEMPLATE_PATH),
                                          [slots] { return build_sfx_template(slots, "slots.json"); });
    auto prefabs = std::make_shared<GamePrefabs>();
    prefabs->sfx = std::string(SFX_TEMPLATE_PATH);
    GamePrefabs::set_instance(prefabs);
    _prefs = std::make_shared<Vesper::World::PlayerPrefs>();
    Vesper::SFog::add(Vesper::World::PlayerPrefs::ID, _prefs);

    params = std::make_shared<GameParams>();
    params->yellow_tooth_color = YELLOW;
    params->yellow_lighter_tooth_color = YELLOW_LIGHTER;
    params->grey_tooth_color = GREY;
    Vesper::SSingletonAsset<GameParams>::set_instance(params);

    make_runtime(Vesper::World::GameState::TreatmentTransition);

    engine::GameObject* patient_object = engine::GameObject::create("FoxBoyPatient");
    patient = patient_object->add_component<Patient>();
    engine::Transform* body = &patient_object->transform();
    patient->teeth_object = child(body, "Teeth");
    // Created out of name order: the numbering must come from the names.
    for (int i = TEETH; i >= 1; --i) {
        const std::string name = std::string("Tooth") + (i < 10 ? "0" : "") + std::to_string(i);
        add_tooth(&patient->teeth_object->transform(), name, {static_cast<float>(i) - 6.5f, 0.0f, 0.0f});
    }
    patient->garbage_object = child(body, "Garbage");
    patient->garbage_object->set_active(false);
    for (const char* name : {"Crumb", "Leaf"})
        with_sprite(child(&patient->garbage_object->transform(), name, {0.0f, 1.0f, 0.0f}), name);
    engine::GameObject* napkin_place = child(body, "NapkinPlacement", {0.0f, -2.0f, 0.0f});
    patient->napkin_placement = with_sprite(napkin_place, "");
    patient->napkin_placement->set_sorting_layer_name("Player");
    patient->napkin_placement->set_sorting_order(7);
    for (auto [field, name] : {std::pair{&patient->sucker, "Sucker"}, std::pair{&patient->braces_up, "BracesUp"},
                               std::pair{&patient->braces_down, "BracesDown"}, std::pair{&patient->xray, "XRay"},
                               std::pair{&patient->uv_overlay, "UvOverlay"}}) {
        *field = child(body, name);
        (*field)->set_active(false);
    }
    patient->left_pupil = &child(body, "LeftPupil", {-1.0f, 3.0f, 0.0f})->transform();
    patient->right_pupil = &child(body, "RightPupil", {1.0f, 3.0f, 0.0f})->transform();

    engine::GameObject* tray_object = child(nullptr, "Tray", {0.0f, -10.0f, 0.0f});
    tray = tray_object->add_component<DentalTools>();
    engine::Transform* tray_root = &tray_object->transform();
    auto* slide = tray_object->add_component<STweenMove>();
    slide->position = {0.0f, -6.0f, 0.0f};
    slide->tween_time = 0.5f;
    slide->tween_type = engine::Ease::Linear;
    tray->tray_tween = slide;
    for (int i = 0; i < 3; ++i) {
        placements3.push_back(
            &child(tray_root, "Slot3_" + std::to_string(i), {i * 2.0f - 2.0f, 0.0f, 0.0f})->transform());
        placements3.back()->set_local_euler_angles({0.0f, 0.0f, 10.0f * static_cast<float>(i)});
        tray->tool_placements3.emplace_back(placements3.back());
    }
    for (int i = 0; i < 2; ++i) {
        placements2.push_back(
            &child(tray_root, "Slot2_" + std::to_string(i), {i * 2.0f - 1.0f, 0.5f, 0.0f})->transform());
        tray->tool_placements2.emplace_back(placements2.back());
    }
    const std::pair<const char*, DentalToolType> kinds[] = {{"Napkin", DentalToolType::Napkin},
                                                            {"Tweezers", DentalToolType::Tweezers},
                                                            {"Brush", DentalToolType::Brush},
                                                            {"Ultrasound", DentalToolType::Ultrasound},
                                                            {"Drill", DentalToolType::Drill},
                                                            {"Spoon", DentalToolType::Spoon},
                                                            {"Bowl", DentalToolType::Bowl},
                                                            {"Rinse", DentalToolType::Rinse},
                                                            {"Gel", DentalToolType::Gel},
                                                            {"Ultraviolet", DentalToolType::Ultraviolet},
                                                            {"Antiseptic", DentalToolType::Antiseptic},
                                                            {"Sucker", DentalToolType::Sucker},
                                                            {"Forceps", DentalToolType::Forceps},
                                                            {"Veneer", DentalToolType::Veneer},
                                                            {"Braces", DentalToolType::Braces},
                                                            {"XRay", DentalToolType::XRay},
                                                            {"BracesUp", DentalToolType::BracesUp},
                                                            {"BracesDown", DentalToolType::BracesDown}};
    for (const auto& [name, type] : kinds) tray->tools.emplace_back(add_tool(tray_root, name, type));
    DentalTool* napkin = tool("Napkin");
    napkin->shines = true;
    napkin->sprite_renderer->set_color({0.2f, 0.6f, 1.0f, 1.0f});
    DentalTool* spoon = tool("Spoon");
    spoon->effect = child(&spoon->transform(), "Filling");
    with_sprite(spoon->effect.get(), "filling");
    DentalTool* veneer = tool("Veneer");
    veneer->visual = child(&veneer->transform(), "Slots");
    for (int i = 0; i < TEETH; ++i)
        child(&veneer->visual->transform(), "VeneerSlot" + std::to_string(i), {i * 0.3f, 0, 0});
    DentalTool* forceps = tool("Forceps");
    forceps->forceps_pivot = &child(&forceps->transform(), "Jaws", {0.0f, 1.0f, 0.0f})->transform();
    forceps->apply_pivot = &child(forceps->forceps_pivot.get(), "Tip", {0.0f, 0.5f, 0.0f})->transform();
    forceps->visual = child(&forceps->transform(), "Visual");

    engine::GameObject* plate_object = child(nullptr, "GarbagePlate", {5.0f, -5.0f, 0.0f});
    plate = plate_object->add_component<DentalPlate>();
    for (int i = 0; i < 3; ++i)
        plate->placements.emplace_back(
            &child(&plate_object->transform(), "Place" + std::to_string(i), {i * 0.5f, 0.0f, 0.0f})->transform());
    plate_object->set_active(false);
    tray->garbage_plate = plate;

    treatment = child(nullptr, "Treatment")->add_component<Treatment>();
    treatment->tools = tray;
    Vesper::World::S::world()->treatment = treatment;
}

DentalTool* SurgeryTest::tool(std::string_view name) const {
    for (const auto& t : tray->tools)
        if (t && t->game_object().name() == name) return t.get();
    return nullptr;
}

Tooth& SurgeryTest::tooth(int number) const { return *patient->teeth.at(static_cast<size_t>(number - 1)); }

void SurgeryTest::start(std::string_view procedure) {
    patient->reset();
    treatment->reset();
    treatment->start_procedure(*patient, Vesper::World::GameSystem::parse_procedure(procedure));
}

void SurgeryTest::run_seconds(float seconds) {
    const double end = engine::clock().time() + seconds - 1e-6;
    while (engine::clock().time() < end) run_frames(1);
}

std::vector<std::string> SurgeryTest::played() {
    std::vector<std::string> out = _mixer->clips_since(_seen);
    _seen = _mixer->play_total();
    return out;
}

Vesper::World::GameState SurgeryTest::state() const {
    auto record = Vesper::World::S::r();
    return record ? record->state : Vesper::World::GameState::Hallway;
}

}  // namespace dental_test

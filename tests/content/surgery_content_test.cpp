// The surgery's content: every tool a procedure can name is in the Game scene's tray with what its kind
// needs, every patient has twelve teeth in tooth-number order with every layer where a child can reach
// them in the treatment zoom, and the four office designs have all their places.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/temp_dir.h"
#include "content/game_scene_fixture.h"
#include "content/scenes/game_content.h"
#include "content/scenes/surgery_layout.h"
#include "content/templates/content_layers.h"
#include "content/templates/templates.h"
#include "dental/dental_office.h"
#include "dental/dental_tool.h"
#include "dental/dental_tools.h"
#include "dental/game_params.h"
#include "dental/game_prefabs.h"
#include "dental/gum_surgery.h"
#include "dental/patient.h"
#include "dental/tooth.h"
#include "dental/treatment.h"
#include "engine/animation/animator.h"
#include "engine/math/rect.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/data_dir.h"
#include "engine/resources/package.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "framework/resources/resource_factory.h"
#include "presentation/tween/stween.h"
#include "presentation/tween/stween_move.h"
#include "world/game_system.h"
#include "world/world_authoring.h"

namespace {

using Vesper::World::GameSystem;
namespace surgery = content::surgery_layout;

class SurgeryContentTest : public testing_support::GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        if (HasFatalFailure()) return;
        world = Vesper::World::WorldAuthoring::i();
        ASSERT_NE(world, nullptr);
        ASSERT_TRUE(world->treatment);
        tray = world->treatment->tools.get();
        ASSERT_NE(tray, nullptr);
    }

    static bool overlap(const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }

    // A sprite's size in world units, from the art catalogue.
    static engine::Vec2 sprite_world_size(const std::string& name) {
        static const nlohmann::json catalogue = [] {
            std::ifstream in(std::filesystem::path(FANGWICK_SOURCE_DIR) / "assets" / "art" / "catalogue.json");
            return nlohmann::json::parse(in);
        }();
        const nlohmann::json& entry = catalogue["sprites"].at(name);
        const float per_unit = entry.value("pixels_per_unit", 100.0f);
        return {entry["size"][0].get<float>() / per_unit, entry["size"][1].get<float>() / per_unit};
    }

    static bool on_layer(const engine::GameObject& object, int layer) {
        return object.layer() == layer && object.get_component<engine::Collider2D>() != nullptr;
    }

    Vesper::World::WorldAuthoring* world = nullptr;
    DentalTools* tray = nullptr;
};

TEST_F(SurgeryContentTest, EveryToolAProcedureNamesIsInTheTrayAsItsKind) {
    std::set<std::string> names{"xray",     "syringe",    "scalpel", "cottonwool", "antisepticsurgery",
                                "bracesup", "bracesdown", "bowl"};
    for (const auto& entry : GameSystem::procedures())
        for (const auto& step : GameSystem::parse_procedure(entry.procedure).tool_sequence)
            if (step.tool_name != "next") names.insert(step.tool_name);
    EXPECT_EQ(names.size(), 22u);
    for (const std::string& name : names) {
        const DentalTool* tool = tray->get_by_name(name);
        ASSERT_NE(tool, nullptr) << name;
        EXPECT_EQ(tool->tool_type, dental_tool_type_from_name(name)) << name;
    }
    EXPECT_EQ(tray->get_by_name("bowl")->game_object().name(), "Bowl");
}

TEST_F(SurgeryContentTest, ToolsCarryTheFlagsAndPartsTheirHandlingUses) {
    struct Flags {
        const char* tool;
        bool at_drop, at_move, to_character, to_garbage, to_target;
    };
    for (const Flags& f :
         {Flags{"napkin", true, false, true, false, false}, Flags{"bracesup", true, false, true, false, false},
          Flags{"bracesdown", true, false, true, false, false}, Flags{"xray", true, true, false, false, false},
          Flags{"tweezers", false, true, false, true, false}, Flags{"syringe", false, true, false, false, true},
          Flags{"cottonwool", false, false, false, false, false}, Flags{"drill", false, true, false, false, false},
          Flags{"sucker", false, true, false, false, false}, Flags{"forceps", false, true, false, false, false}}) {
        const DentalTool* t = tray->get_by_name(f.tool);
        ASSERT_NE(t, nullptr) << f.tool;
        EXPECT_EQ(t->applied_at_drop, f.at_drop) << f.tool;
        EXPECT_EQ(t->applied_at_move, f.at_move) << f.tool;
        EXPECT_EQ(t->applied_to_character, f.to_character) << f.tool;
        EXPECT_EQ(t->applied_to_garbage, f.to_garbage) << f.tool;
        EXPECT_EQ(t->applied_to_target, f.to_target) << f.tool;
    }
    // Every tool has a sprite and a working point; all but the three holders can be picked up.
    for (const auto& ref : tray->tools) {
        const DentalTool& t = *ref;
        SCOPED_TRACE(t.game_object().name());
        EXPECT_TRUE(t.sprite_renderer);
        EXPECT_TRUE(t.apply_pivot);
        const bool holder = t.tool_type == DentalToolType::Veneer || t.tool_type == DentalToolType::Braces ||
                            t.tool_type == DentalToolType::Cottonwool;
        EXPECT_EQ(on_layer(t.game_object(), content::TOOL_LAYER), !holder);
    }
    EXPECT_EQ(tray->tool_placements3.size(), 3u);
    EXPECT_EQ(tray->tool_placements2.size(), 2u);
    EXPECT_TRUE(tray->tray_tween);

    const DentalTool* spoon = tray->get_by_name("spoon");
    EXPECT_TRUE(spoon->effect && spoon->effect->get_component<engine::SpriteRenderer>());
    const DentalTool* forceps = tray->get_by_name("forceps");
    ASSERT_TRUE(forceps->forceps_pivot && forceps->visual);
    std::vector<STween*> jaws;
    forceps->visual->get_components_in_children(jaws, true);
    EXPECT_FALSE(jaws.empty());
    const DentalTool* xray = tray->get_by_name("xray");
    std::vector<STween*> xray_tweens;  // the tool waits hidden for its step, so looked up among all
    xray->game_object().get_components(xray_tweens);
    EXPECT_TRUE(std::any_of(xray_tweens.begin(), xray_tweens.end(),
                            [](const STween* t) { return t->tween_name == "appear_tween"; }));
    // A veneer slot for each tooth a patient has, so no procedure asks for more veneers than fit.
    EXPECT_EQ(tray->get_by_name("veneer")->visual->transform().child_count(), 12);
    std::vector<DentalTool*> pieces;
    tray->get_by_name("braces")->game_object().get_components_in_children(pieces, true);
    const auto braces = std::count_if(pieces.begin(), pieces.end(), [](const DentalTool* p) {
        return p->tool_type == DentalToolType::Braces && p->applied_at_move &&
               on_layer(p->game_object(), content::TOOL_LAYER);
    });
    EXPECT_EQ(braces, 12);
}

TEST_F(SurgeryContentTest, ToolsThatWorkOnTeethShowTheirEffectOnlyWhileTheyWork) {
    const std::map<std::string, std::string> effects{{"rinse", "spray"},    {"ultraviolet", "light_cone"},
                                                     {"brush", "foam"},     {"antiseptic", "bubbles"},
                                                     {"gel", "bubbles"},    {"drill", "dust"},
                                                     {"ultrasound", "dust"}};
    for (const auto& ref : tray->tools) {
        const DentalTool& t = *ref;
        const std::string name = t.game_object().name();
        SCOPED_TRACE(name);
        std::string lower = name;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        const auto it = effects.find(lower);
        if (it == effects.end()) {
            EXPECT_FALSE(t.effect_on_apply);
            continue;
        }
        ASSERT_TRUE(t.effect_on_apply);
        EXPECT_FALSE(t.effect_on_apply->active_self());
        EXPECT_TRUE(t.effect_on_apply->transform().is_child_of(t.transform()));
        const auto* sprite = t.effect_on_apply->get_component<engine::SpriteRenderer>();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->sprite(), "Surgery/Effects/" + it->second);
        // Drawn over the tool that carries it.
        EXPECT_EQ(sprite->sorting_layer_id(), t.sprite_renderer->sorting_layer_id());
        EXPECT_GT(sprite->sorting_order(), t.sprite_renderer->sorting_order());
    }
}

TEST_F(SurgeryContentTest, TheGumSurgeryHasBothVariantsAndItsToolsTheirParts) {
    const GumSurgery* gum = world->treatment->gum_surgery.get();
    ASSERT_NE(gum, nullptr);
    EXPECT_FALSE(gum->game_object().active_self());
    const auto variant = [gum](bool elephant) {
        return elephant ? GumSurgeryVariant{gum->abscess_elephant.get(),         gum->cut_pivot_elephant.get(),
                                            gum->pus_pivot_elephant.get(),       gum->scalpel_gizmo_elephant.get(),
                                            gum->target_collider_elephant.get(), gum->screen_elephant.get(),
                                            gum->syringe_spot_elephant.get()}
                        : GumSurgeryVariant{gum->abscess.get(),       gum->cut_pivot.get(),       gum->pus_pivot.get(),
                                            gum->scalpel_gizmo.get(), gum->target_collider.get(), gum->screen.get(),
                                            gum->syringe_spot.get()};
    };
    for (const bool elephant : {false, true}) {
        SCOPED_TRACE(elephant);
        const GumSurgeryVariant v = variant(elephant);
        ASSERT_TRUE(v.abscess && v.cut_pivot && v.pus_pivot && v.scalpel_gizmo && v.target_collider && v.screen &&
                    v.syringe_spot);
        EXPECT_TRUE(v.abscess->game_object().get_component<STween>());
        EXPECT_TRUE(v.scalpel_gizmo->get_component<engine::SpriteRenderer>());
        EXPECT_EQ(v.cut_pivot->local_scale().y, 0.0f);
        // Every point a tool is taken to lies on the target the tools must touch.
        ASSERT_TRUE(on_layer(*v.target_collider, content::TARGET_LAYER));
        const auto* box = v.target_collider->get_component<engine::BoxCollider2D>();
        ASSERT_NE(box, nullptr);
        const engine::Vec3 centre = v.target_collider->transform().position();
        for (const engine::Transform* point :
             {&v.syringe_spot->transform(), &v.scalpel_gizmo->transform(), v.pus_pivot, v.cut_pivot}) {
            EXPECT_LE(std::fabs(point->position().x - centre.x), box->size().x * 0.5f) << point->game_object().name();
            EXPECT_LE(std::fabs(point->position().y - centre.y), box->size().y * 0.5f) << point->game_object().name();
        }
    }
    EXPECT_NE(variant(true).target_collider->transform().position().x,
              variant(false).target_collider->transform().position().x);
    // The close-up covers the patient in the chair (whose trunk, ears and napkin are all on "Player") and
    // whatever is drawn on "Front", and lies under the tools used on it.
    std::vector<engine::SpriteRenderer*> close_up;
    gum->game_object().get_components_in_children(close_up, true);
    ASSERT_FALSE(close_up.empty());
    const int tools_layer =
        engine::SortingLayers::order_of(tray->get_by_name("syringe")->sprite_renderer->sorting_layer_id());
    for (const engine::SpriteRenderer* sprite : close_up) {
        SCOPED_TRACE(sprite->game_object().name());
        EXPECT_GT(engine::SortingLayers::order_of(sprite->sorting_layer_id()),
                  engine::SortingLayers::order_of(engine::SortingLayers::id_of("Front")));
        if (engine::SortingLayers::order_of(sprite->sorting_layer_id()) == tools_layer) {
            EXPECT_LT(sprite->sorting_order(), tray->get_by_name("syringe")->sprite_renderer->sorting_order());
        }
    }

    const DentalTool* syringe = tray->get_by_name("syringe");
    ASSERT_TRUE(syringe->syringe_fill_pivot && syringe->syringe_pedal && syringe->syringe_puncture_spot);
    const STween* plunger = syringe->syringe_pedal->get_component<STween>();
    ASSERT_NE(plunger, nullptr);
    EXPECT_GT(plunger->tween_time, 0.0f);
    EXPECT_FALSE(syringe->syringe_puncture_spot->active_self());

    // Enough pieces to soak up all the pus when each is lifted from three-quarters soaked.
    std::vector<DentalTool*> cotton;
    tray->get_by_name("cottonwool")->game_object().get_components_in_children(cotton, true);
    const auto pieces = std::count_if(cotton.begin(), cotton.end(), [](const DentalTool* p) {
        return p->tool_type == DentalToolType::Cottonwool && p->applied_at_move && p->applied_to_target &&
               p->used_sprite_renderer && p->used_sprite_renderer->color().a == 0.0f &&
               on_layer(p->game_object(), content::TOOL_LAYER);
    });
    EXPECT_GE(pieces, 4);
}

TEST_F(SurgeryContentTest, GarbagePlateHoldsEveryItemAProcedureDropsOnIt) {
    const DentalPlate* plate = tray->garbage_plate.get();
    ASSERT_NE(plate, nullptr);
    EXPECT_TRUE(on_layer(plate->game_object(), content::PLATE_LAYER));
    EXPECT_NE(plate->game_object().get_component<STween>(), nullptr);
    size_t most = 3;  // the garbage items of a patient
    for (const auto& entry : GameSystem::procedures())
        for (const auto& step : GameSystem::parse_procedure(entry.procedure).tool_sequence)
            if (step.tool_name == "forceps") most = std::max(most, step.tooth_indices.size());
    EXPECT_GE(plate->placements.size(), most);
}

TEST_F(SurgeryContentTest, EveryPatientHasTwelveTeethInNumberOrderWithEveryLayer) {
    const GamePrefabs& prefabs = *world->game_prefabs;
    const GameParams& params = *world->game_params;
    const std::vector<const DentalOffice*> offices = prefabs.office_templates();
    ASSERT_FALSE(offices.empty());
    for (int kind = 0; kind < static_cast<int>(content::ANIMAL_KINDS.size()); ++kind)
        for (const bool girl : {false, true}) {
            const std::string name = content::animal_name(kind, girl);
            SCOPED_TRACE(name);
            const engine::GameObject* prefab =
                engine::resources().load_template(std::string(content::PATIENTS_FOLDER) + "/" + name + "Patient");
            ASSERT_NE(prefab, nullptr);
            // Seated as the flow seats it: in the office at its place, on the seat of its name.
            engine::GameObject* office = engine::instantiate(offices[0]->game_object());
            office->transform().set_position({surgery::OFFICE_X, 0.0f, 0.0f});
            const DentalOffice& o = *office->get_component<DentalOffice>();
            engine::GameObject* object = engine::instantiate(*prefab);
            Patient& patient = *object->get_component<Patient>();
            const engine::Transform& seat =
                name.find("Girl") != std::string::npos ? *o.hare_girl_treat_placement : *o.treat_placement;
            object->transform().set_position(seat.position());
            object->transform().set_local_scale(seat.local_scale());
            patient.reset();

            EXPECT_EQ(patient.prefab_name, name + "Patient");
            EXPECT_TRUE(on_layer(*object, content::PATIENT_LAYER));
            ASSERT_EQ(patient.teeth.size(), 12u);
            const float half_height = params.treatment_projection_size;
            const float half_width = half_height * 4.0f / 3.0f;  // the narrowest screen
            std::vector<engine::Rect> boxes;                     // each tooth's collider, from its authored size
            for (size_t i = 0; i < patient.teeth.size(); ++i) {
                const Tooth& tooth = *patient.teeth[i];
                const engine::GameObject& t = tooth.game_object();
                EXPECT_EQ(t.name(), (i < 9 ? "Tooth0" : "Tooth") + std::to_string(i + 1));
                EXPECT_TRUE(on_layer(t, content::TOOTH_LAYER));
                EXPECT_TRUE(tooth.sprite_renderer || t.get_component<engine::SpriteRenderer>());
                for (const char* layer : {"Stone", "Cavities", "Cavities/Prep", "Dirt", "Bacteria", "GelGoo", "Glow"})
                    EXPECT_NE(t.transform().find(layer), nullptr) << t.name() << " " << layer;
                // The link to the next tooth of the same row; the last tooth of a row has none.
                EXPECT_EQ(t.transform().find("BracesLink") != nullptr, i % 6 != 5) << t.name();
                EXPECT_NE(STween::get_tween_by_name(&t, "forceps"), nullptr) << t.name();
                // Upper row above the lower one, every tooth in the treatment zoom's view.
                const engine::Vec3 p = t.transform().position();
                if (i < 6) {
                    EXPECT_GT(p.y, patient.teeth[i + 6]->transform().position().y);
                }
                EXPECT_LT(std::abs(p.x - surgery::OFFICE_X), half_width);
                EXPECT_LT(std::abs(p.y), half_height);
                const engine::Vec3 s = t.transform().lossy_scale();
                // At 1280 x 720 in the treatment zoom a tooth is at least a small finger (64 px) wide.
                const float pixels_per_unit = 720.0f / (2.0f * half_height);
                EXPECT_GE(sprite_world_size(tooth.sprite_renderer->sprite()).x * s.x * pixels_per_unit, 64.0f)
                    << t.name();
                boxes.push_back({p.x - 0.17f * s.x, p.y - 0.225f * s.y, 0.34f * s.x, 0.45f * s.y});
            }
            for (size_t a = 0; a < boxes.size(); ++a)
                for (size_t b = a + 1; b < boxes.size(); ++b)
                    EXPECT_FALSE(overlap(boxes[a], boxes[b])) << a << " " << b;

            ASSERT_TRUE(patient.garbage_object);
            // Hidden until a procedure with a tweezers step shows it.
            EXPECT_FALSE(patient.garbage_object->active_self());
            EXPECT_EQ(patient.garbage.size(), 3u);
            for (const auto& item : patient.garbage) EXPECT_TRUE(on_layer(item->game_object(), content::GARBAGE_LAYER));
            EXPECT_TRUE(patient.napkin_placement && patient.sucker && patient.braces_up && patient.braces_down &&
                        patient.uv_overlay && patient.xray && patient.xray_target && patient.left_pupil &&
                        patient.right_pupil);
            ASSERT_TRUE(patient.xray_mask);
            EXPECT_TRUE(on_layer(patient.xray_mask->game_object(), content::XRAY_LAYER));
            ASSERT_TRUE(patient.animator);
            EXPECT_TRUE(patient.animator->has_state("Base Layer.OpenMouthIdle"));
            EXPECT_TRUE(patient.animator->has_state("Base Layer.PatientComplete"));
            engine::destroy_immediate(object);
            engine::destroy_immediate(office);
        }
}

TEST_F(SurgeryContentTest, TheTrayThePlateAndTheXRayFitTheTreatmentViewFromFourThreeToTwentyOneNine) {
    const float half_height = world->game_params->treatment_projection_size;
    const float half_width = half_height * 4.0f / 3.0f;  // the narrowest screen; wider ones show more
    // Each sprite's world rectangle (centred pivots) at where it comes to rest, inside the view.
    const auto inside = [&](const std::string& sprite, engine::Vec3 at, const std::string& what) {
        const engine::Vec2 size = sprite_world_size(sprite);
        EXPECT_LE(std::abs(at.x - surgery::OFFICE_X) + size.x * 0.5f, half_width) << what;
        EXPECT_LE(std::abs(at.y) + size.y * 0.5f, half_height) << what;
    };
    inside("Surgery/Tray/tray", surgery::TRAY_SHOWN, "the tray");
    inside("Surgery/Tray/plate", surgery::PLATE_SHOWN, "the plate");
    inside("Surgery/Tools/xray", surgery::XRAY_SHOWN, "the x-ray tool");
    // The widest holder lies in the middle slot, within the tray.
    EXPECT_LE(sprite_world_size("Surgery/Tools/veneer").x, sprite_world_size("Surgery/Tray/tray").x);
    // The plate's table stands under it, on screen.
    const engine::Transform* stand = tray->garbage_plate->transform().find("Stand");
    ASSERT_NE(stand, nullptr);
    EXPECT_LT(stand->local_position().y, 0.0f);
    EXPECT_GE(surgery::PLATE_SHOWN.y + stand->local_position().y - sprite_world_size("Surgery/Tray/stand").y,
              -half_height);
}

TEST_F(SurgeryContentTest, EveryPatientCelebratesWithAClosedSmileNotItsEmptiedMouth) {
    for (int kind = 0; kind < static_cast<int>(content::ANIMAL_KINDS.size()); ++kind)
        for (const bool girl : {false, true}) {
            const std::string name = content::animal_name(kind, girl);
            SCOPED_TRACE(name);
            const engine::GameObject* prefab =
                engine::resources().load_template(std::string(content::PATIENTS_FOLDER) + "/" + name + "Patient");
            ASSERT_NE(prefab, nullptr);
            engine::GameObject* object = engine::instantiate(*prefab);
            Patient& patient = *object->get_component<Patient>();
            const auto* mouth =
                object->transform().find("Mouth")->game_object().get_component<engine::SpriteRenderer>();
            engine::Transform* smile_object = object->transform().find("Body/Smile");
            ASSERT_TRUE(mouth && smile_object);
            const auto* smile = smile_object->game_object().get_component<engine::SpriteRenderer>();
            ASSERT_NE(smile, nullptr);
            EXPECT_EQ(mouth->sprite(), "Patients/" + name + "/mouth");
            EXPECT_EQ(smile->sprite(), "Patients/" + name + "/smile");
            // The smile covers the mouth's place and lies where the teeth were.
            EXPECT_EQ(smile_object->position(), mouth->transform().position());
            EXPECT_EQ(smile->sorting_layer_id(), mouth->sorting_layer_id());
            EXPECT_EQ(smile->color().a, 0.0f);

            patient.animator->play("Base Layer.OpenMouthIdle", 0);
            run_frames(1);
            EXPECT_EQ(mouth->color().a, 1.0f);
            EXPECT_EQ(smile->color().a, 0.0f);
            patient.animator->play("Base Layer.PatientComplete", 0);
            run_frames(1);
            EXPECT_EQ(mouth->color().a, 0.0f);
            EXPECT_EQ(smile->color().a, 1.0f);
            run_frames(40);  // still smiling as the bounce goes round
            EXPECT_EQ(mouth->color().a, 0.0f);
            EXPECT_EQ(smile->color().a, 1.0f);
            engine::destroy_immediate(object);
        }
}

TEST_F(SurgeryContentTest, FourOfficeDesignsWithEveryPlaceAndTheirOwnRoom) {
    const std::vector<const DentalOffice*> offices = world->game_prefabs->office_templates();
    ASSERT_EQ(offices.size(), 4u);
    std::set<std::string> rooms;
    for (const DentalOffice* o : offices) {
        SCOPED_TRACE(o->prefab_name);
        EXPECT_TRUE(o->chair && o->start_placement && o->treat_placement && o->hare_girl_treat_placement &&
                    o->chair_start_placement && o->chair_treat_placement);
        rooms.insert(o->transform().find("Room")->game_object().get_component<engine::SpriteRenderer>()->sprite());
    }
    EXPECT_EQ(rooms.size(), 4u);
}

TEST_F(SurgeryContentTest, MaterialsAndTheSpriteHighlightResolve) {
    const GamePrefabs& prefabs = *world->game_prefabs;
    EXPECT_NE(Vesper::ResourceFactory::GetMaterial(prefabs.normal_tooth_mat), nullptr);
    EXPECT_NE(Vesper::ResourceFactory::GetMaterial(prefabs.uv_tooth_mat), nullptr);
    const engine::GameObject* highlight = GamePrefabs::load(prefabs.sprite_highlight);
    ASSERT_NE(highlight, nullptr);
    EXPECT_NE(highlight->get_component<engine::SpriteRenderer>(), nullptr);
}

}  // namespace

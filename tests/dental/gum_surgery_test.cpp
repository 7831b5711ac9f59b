// The gum surgery under a finger: the x-ray searched over the patient opens the close-up in the patient's
// variant, and the syringe, scalpel, cotton wool and surgical antiseptic each do their part on its target.
#include <gtest/gtest.h>

#include <string>

#include "dental/dental_tool.h"
#include "dental/dental_tools.h"
#include "dental/gum_surgery.h"
#include "dental/patient.h"
#include "dental/surgery_touch_fixture.h"
#include "dental/touch_controller.h"
#include "dental/treatment.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "presentation/tween/stween_move.h"
#include "presentation/tween/stween_scale.h"
#include "world/game_system.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using Vesper::World::GameState;

constexpr int TARGET_LAYER = 13;
constexpr int XRAY_LAYER = 14;
constexpr float PLUNGER_SECONDS = 1.0f;
// Where each variant's abscess is: far apart, so a tool working on one never touches the other.
constexpr Vec3 NORMAL_ABSCESS{-4.0f, 0.5f, 0.0f};
constexpr Vec3 ELEPHANT_ABSCESS{4.0f, 0.5f, 0.0f};
constexpr Vec3 XRAY_TARGET{2.0f, 1.0f, 0.0f};

GameObject* hidden_part(const std::string& name, GameObject* parent, Vec3 at, bool with_sprite = true) {
    GameObject* object = GameObject::create(name, &parent->transform());
    object->transform().set_position(at);
    if (with_sprite) object->add_component<engine::SpriteRenderer>();
    object->set_active(false);
    return object;
}

class GumSurgeryTest : public dental_test::SurgeryTouch {
protected:
    void SetUp() override {
        SurgeryTouch::SetUp();
        touch->target_hit_mask = 1u << TARGET_LAYER;
        touch->xray_hit_mask = 1u << XRAY_LAYER;

        xray = add_tool("XRay", DentalToolType::XRay, {-9.0f, 0.0f, 0.0f});
        xray->applied_at_drop = true;
        GameObject* window = hidden_part("XRayMask", patient->xray.get(), {-3.0f, 3.0f, 0.0f});
        window->set_active(true);
        window->set_layer(XRAY_LAYER);
        window->add_component<engine::CircleCollider2D>()->set_radius(0.4f);
        patient->xray_mask = &window->transform();
        patient->xray_target = &hidden_part("XRayTarget", patient->xray.get(), XRAY_TARGET, false)->transform();

        syringe = add_tool("Syringe", DentalToolType::Syringe, {-6.0f, -6.0f, 0.0f});
        syringe->syringe_fill_pivot = hidden_part("FillPivot", &syringe->game_object(), {-6.0f, -6.5f, 0.0f});
        syringe->syringe_fill_pivot->set_active(true);
        GameObject* pedal = hidden_part("Pedal", &syringe->game_object(), {-6.0f, -6.8f, 0.0f});
        pedal->set_active(true);
        auto* plunger = pedal->add_component<STweenMove>();
        plunger->relative = true;
        plunger->position = {0.0f, 0.4f, 0.0f};
        plunger->tween_time = PLUNGER_SECONDS;
        syringe->syringe_pedal = pedal;
        syringe->syringe_puncture_spot = hidden_part("Puncture", &syringe->game_object(), {-6.0f, -5.4f, 0.0f});
        scalpel = add_tool("Scalpel", DentalToolType::Scalpel, {-3.0f, -6.0f, 0.0f});
        antiseptic = add_tool("AntisepticSurgery", DentalToolType::AntisepticSurgery, {0.0f, -6.0f, 0.0f});
        dish = add_tool("Cottonwool", DentalToolType::Cottonwool, {8.0f, -6.0f, 0.0f});
        dish->applied_at_move = false;
        for (const float x : {2.0f, 3.2f, 4.4f, 5.6f}) pieces.push_back(add_piece({x, -6.0f, 0.0f}));
        for (DentalTool* tool : {syringe, scalpel, antiseptic}) tool->applied_to_target = true;

        GameObject* gum_object = GameObject::create("GumSurgery");
        gum = gum_object->add_component<GumSurgery>();
        build_variant(false, NORMAL_ABSCESS);
        build_variant(true, ELEPHANT_ABSCESS);
        gum_object->set_active(false);
        treatment->gum_surgery = gum;
        run_frames(1);
    }

    DentalTool* add_piece(Vec3 at) {
        GameObject* object = hidden_part("Piece", &dish->game_object(), at);
        object->set_active(true);
        object->set_layer(dental_test::TOOL_LAYER);
        object->add_component<engine::BoxCollider2D>()->set_size({0.8f, 0.8f});
        auto* piece = object->add_component<DentalTool>();
        piece->tool_type = DentalToolType::Cottonwool;
        piece->applied_at_move = piece->applied_to_target = true;
        piece->apply_pivot = &hidden_part("ApplyPivot", object, at, false)->transform();
        piece->apply_pivot->game_object().set_active(true);
        GameObject* soaked = hidden_part("Soaked", object, at);
        soaked->set_active(true);
        piece->used_sprite_renderer = soaked->get_component<engine::SpriteRenderer>();
        piece->used_sprite_renderer->set_color({1.0f, 1.0f, 1.0f, 0.0f});
        return piece;
    }

    void build_variant(bool elephant, Vec3 at) {
        GameObject* screen = hidden_part(elephant ? "ScreenElephant" : "Screen", &gum->game_object(), {});
        GameObject* abscess = hidden_part("Abscess", screen, at);
        auto* swell = abscess->add_component<STweenScale>();
        swell->scale = {1.2f, 1.2f, 1.0f};
        swell->tween_time = 0.3f;
        GameObject* cut = hidden_part("CutPivot", screen, at);
        cut->transform().set_local_scale({0.0f, 0.0f, 0.0f});
        GameObject* target = hidden_part("Target", screen, at, false);
        target->set_layer(TARGET_LAYER);
        target->add_component<engine::BoxCollider2D>()->set_size({2.0f, 2.0f});
        (elephant ? gum->screen_elephant : gum->screen) = screen;
        (elephant ? gum->abscess_elephant : gum->abscess) = abscess->get_component<engine::SpriteRenderer>();
        (elephant ? gum->cut_pivot_elephant : gum->cut_pivot) = &cut->transform();
        (elephant ? gum->pus_pivot_elephant : gum->pus_pivot) = &hidden_part("PusPivot", screen, at)->transform();
        (elephant ? gum->scalpel_gizmo_elephant : gum->scalpel_gizmo) = hidden_part("ScalpelGizmo", screen, at);
        (elephant ? gum->syringe_spot_elephant : gum->syringe_spot) =
            hidden_part("SyringeSpot", screen, at + Vec3{-0.5f, 0.5f, 0.0f});
        (elephant ? gum->target_collider_elephant : gum->target_collider) = target;
    }

    // Picks the x-ray and moves its working point onto the hidden target.
    void find_xray_target() {
        hold_working_point_at(xray, XRAY_TARGET);
        release(xray->transform().position());
    }

    // Picks `tool` and slides its working point onto `point` from the side (a long way up from the tray
    // in one frame would already be a stroke); returns where the finger is.
    Vec3 slide_onto(DentalTool* tool, Vec3 point) {
        const Vec3 beside{3.0f, 0.0f, 0.0f};
        hold_working_point_at(tool, point + beside);
        const Vec3 finger = tool->transform().position() - beside;
        move(finger);
        return finger;
    }

    // Picks `tool` and strokes its working point up and down across `point` until the entry moves on.
    void stroke(DentalTool* tool, Vec3 point) {
        Vec3 finger = slide_onto(tool, point);
        for (int i = 0; i < 60 && treatment->next_tool.get() == tool; ++i) {
            finger.y += (i % 2 == 0) ? 0.2f : -0.2f;
            move(finger);
        }
        release(finger);
    }

    static void run_seconds(float seconds) { run_frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    void return_to_tray() { run_seconds(0.3f); }

    DentalTool* xray = nullptr;
    DentalTool* syringe = nullptr;
    DentalTool* scalpel = nullptr;
    DentalTool* antiseptic = nullptr;
    DentalTool* dish = nullptr;
    std::vector<DentalTool*> pieces;
    GumSurgery* gum = nullptr;
};

struct VariantCase {
    const char* patient_name;
    bool elephant;
};

class GumSurgeryVariantTest : public GumSurgeryTest, public testing::WithParamInterface<VariantCase> {};

// With the other variant's close-up destroyed, the whole surgery still plays to the end on the chosen one:
// nothing reads or changes the variant that was not chosen.
TEST_P(GumSurgeryVariantTest, TheSurgeryPlaysOnThePatientsVariantAlone) {
    patient->game_object().set_name(GetParam().patient_name);
    const bool elephant = GetParam().elephant;
    engine::destroy_immediate(elephant ? gum->screen.get() : gum->screen_elephant.get());
    treatment->start_procedure(
        *patient, Vesper::World::GameSystem::parse_procedure("xray; syringe; scalpel; cottonwool; antisepticsurgery"));
    ASSERT_EQ(state(), GameState::TreatmentPickTool);

    find_xray_target();
    run_seconds(2.6f);
    ASSERT_TRUE(gum->game_object().active_self());
    EXPECT_EQ(gum->elephant(), elephant);
    const GumSurgeryVariant chosen = gum->chosen();
    for (GameObject* shown : {chosen.screen, chosen.syringe_spot, &chosen.abscess->game_object(),
                              &chosen.cut_pivot->game_object(), chosen.target_collider})
        EXPECT_TRUE(shown->active_self()) << shown->name();
    EXPECT_EQ(gum->abscess_sprite_renderer(), chosen.abscess);
    ASSERT_EQ(treatment->next_tool.get(), syringe);

    hold_working_point_at(syringe, gum->syringe_point()->position());
    EXPECT_TRUE(syringe->target_found) << dental_test::SurgeryTouch::working_point(syringe).x;
    run_seconds(PLUNGER_SECONDS + 0.1f);
    release(syringe->transform().position());
    return_to_tray();
    ASSERT_EQ(treatment->next_tool.get(), scalpel);
    EXPECT_TRUE(chosen.scalpel_gizmo->active_self());

    stroke(scalpel, gum->scalpel_point()->position());
    return_to_tray();
    ASSERT_EQ(treatment->next_tool.get(), dish);
    EXPECT_TRUE(chosen.pus_pivot->game_object().active_self());

    for (DentalTool* piece : pieces) {
        if (treatment->next_tool.get() != dish) break;
        hold_working_point_at(piece, gum->cottonwool_point()->position());
        run_seconds(2.1f);
        release(piece->transform().position());
        return_to_tray();
    }
    ASSERT_EQ(treatment->next_tool.get(), antiseptic);
    EXPECT_NEAR(chosen.pus_pivot->local_scale().x, 0.0f, 0.02f);

    hold_working_point_at(antiseptic, chosen.cut_pivot->position());
    run_seconds(1.0f);
    EXPECT_NEAR(chosen.cut_pivot->local_scale().y, 0.5f, 0.03f);  // the cut closes in 2 s
    run_seconds(1.1f);
    EXPECT_FALSE(gum->game_object().active_self());
    EXPECT_NEAR(chosen.cut_pivot->local_scale().y, 0.0f, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, GumSurgeryVariantTest,
                         testing::Values(VariantCase{"FoxBoyPatient(Clone)", false},
                                         VariantCase{"ElephantGirlPatient(Clone)", true}));

TEST_F(GumSurgeryTest, TheXRayOpensTheCloseUpOnlyOnItsTargetAndAfterTheDelay) {
    ask_for(xray);
    const Vec3 beside_target{-2.0f, 3.5f, 0.0f};  // over the patient, the target outside the window
    hold_working_point_at(xray, beside_target);
    EXPECT_TRUE(patient->xray->active_self());
    EXPECT_NEAR(patient->xray_mask->position().x, beside_target.x, 0.05f);
    EXPECT_FALSE(xray->target_found);
    EXPECT_EQ(touch->drag_tool.get(), xray);
    EXPECT_FALSE(gum->game_object().active_self());

    move(xray->transform().position() + (XRAY_TARGET - working_point(xray)));
    EXPECT_TRUE(xray->target_found);
    EXPECT_FALSE(touch->drag_tool);
    run_seconds(2.4f);
    EXPECT_TRUE(patient->xray->active_self());
    EXPECT_FALSE(gum->game_object().active_self());
    run_seconds(0.2f);
    EXPECT_FALSE(patient->xray->active_self());
    EXPECT_TRUE(gum->game_object().active_self());
}

TEST_F(GumSurgeryTest, TheScalpelOpensTheCutOnlyWithUpAndDownStrokesAndItsMarkerGoesPastAFifth) {
    ask_for(scalpel);
    gum->show(false);
    gum->show_scalpel_gizmo();
    Vec3 finger = slide_onto(scalpel, gum->scalpel_point()->position());
    for (const float dx : {0.3f, -0.3f, 0.3f}) {
        finger.x += dx;
        move(finger);
    }
    EXPECT_NEAR(gum->cut_pivot->local_scale().y, 0.0f, 1e-4f);

    const auto* marker = gum->scalpel_gizmo->get_component<engine::SpriteRenderer>();
    struct Step {
        float dy, opening;
        bool marker_shown;
    };
    // Each stroke opens half its length; the marker goes in the frame after the cut passed 0.2.
    for (const Step& step :
         {Step{0.2f, 0.1f, true}, Step{0.2f, 0.2f, true}, Step{-0.2f, 0.3f, true}, Step{0.2f, 0.4f, false}}) {
        finger.y += step.dy;
        move(finger);
        EXPECT_NEAR(gum->cut_pivot->local_scale().x, step.opening, 0.01f);
        EXPECT_EQ(marker->enabled(), step.marker_shown) << step.opening;
    }
    EXPECT_FALSE(gum->pus_pivot->game_object().active_self());
    for (const float dy : {0.5f, -0.5f, 0.5f}) {
        finger.y += dy;
        move(finger);
    }
    EXPECT_NEAR(gum->cut_pivot->local_scale().y, 1.0f, 1e-6f);
    EXPECT_TRUE(gum->pus_pivot->game_object().active_self());
    EXPECT_TRUE(gum->abscess->game_object().get_component<STweenScale>()->is_tweening());
    EXPECT_NE(treatment->tool_index, 0);
}

TEST_F(GumSurgeryTest, CottonWoolSoaksAtHalfASecondAndGoesToThePlateFromThreeQuarters) {
    ask_for(dish);
    gum->show(false);
    gum->show_pus();
    DentalTool* piece = pieces[0];
    const Vec3 rest = piece->transform().position();
    const Vec3 pus = gum->cottonwool_point()->position();

    hold_working_point_at(piece, pus);
    run_seconds(1.0f);
    const float soaked = piece->used_sprite_renderer->color().a;
    EXPECT_NEAR(soaked, 0.5f, 0.02f);
    EXPECT_NEAR(piece->use_health, soaked, 1e-6f);
    EXPECT_NEAR(dish->use_health, soaked * 0.35f, 0.01f);
    EXPECT_NEAR(gum->pus_pivot->local_scale().x, 1.0f - dish->use_health, 1e-5f);

    // Lifted at half soaked: back to the tray, keeping its soaking.
    release(piece->transform().position());
    return_to_tray();
    EXPECT_NEAR(piece->transform().position().x, rest.x, 1e-3f);
    EXPECT_EQ(piece->transform().parent(), &dish->transform());
    EXPECT_NEAR(piece->used_sprite_renderer->color().a, soaked, 0.02f);

    // Lifted at 0.8: onto the plate, out of reach, and the next piece can be picked at once.
    hold_working_point_at(piece, pus);
    run_seconds(0.6f);
    ASSERT_GE(piece->use_health, 0.75f);
    release(piece->transform().position());
    EXPECT_EQ(piece->transform().parent(), &plate->transform());
    EXPECT_FALSE(piece->game_object().get_component<engine::BoxCollider2D>()->enabled());
    EXPECT_TRUE(plate->game_object().active_self());
    EXPECT_EQ(state(), GameState::TreatmentPickTool);

    // Held until fully soaked, a piece leaves the finger for the plate by itself.
    DentalTool* next = pieces[1];
    hold_working_point_at(next, pus);
    run_seconds(2.1f);
    EXPECT_FALSE(touch->drag_tool);
    EXPECT_EQ(next->transform().parent(), &plate->transform());
    EXPECT_EQ(plate->garbage_count(), 2);
}

TEST_F(GumSurgeryTest, TheSyringeStaysInWhileItInjectsAndThenGoesBackToTheTray) {
    ask_for(syringe);
    gum->show(false);
    const Vec3 picked_at = syringe->transform().position();
    hold_working_point_at(syringe, gum->syringe_point()->position());
    EXPECT_TRUE(syringe->target_found);
    EXPECT_FALSE(touch->drag_tool);
    EXPECT_FALSE(gum->syringe_spot->active_self());
    EXPECT_TRUE(syringe->syringe_puncture_spot->active_self());
    EXPECT_EQ(state(), GameState::TreatmentApplyTool);

    const Vec3 injecting_at = syringe->transform().position();
    move(injecting_at + Vec3{1.5f, 0.0f, 0.0f});
    EXPECT_NEAR(syringe->transform().position().x, injecting_at.x, 1e-5f);
    run_seconds(PLUNGER_SECONDS * 0.5f);
    const float fill = syringe->syringe_fill_pivot->transform().local_scale().y;
    EXPECT_GT(fill, 0.3f);
    EXPECT_LT(fill, 0.7f);
    EXPECT_EQ(treatment->tool_index, 0);

    run_seconds(PLUNGER_SECONDS * 0.5f + 0.3f);
    EXPECT_FALSE(syringe->syringe_puncture_spot->active_self());
    EXPECT_NEAR(syringe->syringe_fill_pivot->transform().local_scale().y, 0.0f, 1e-5f);
    EXPECT_NEAR(syringe->transform().position().x, picked_at.x, 1e-3f);
    EXPECT_EQ(state(), GameState::TreatmentPickTool);
    EXPECT_EQ(treatment->tool_index, 1);
}

}  // namespace

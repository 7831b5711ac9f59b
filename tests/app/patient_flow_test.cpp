// The patient flow in the real game, headless: the walk from the hallway to the office door with its
// timing, the office rotation, the seats, the whole cycle from a tap to the next hallway, and reloads in
// the middle of every step.
#include <gtest/gtest.h>

#include <limits>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>

#include "app/headless/headless_game.h"
#include "common/temp_dir.h"
#include "content/scenes/play_window_builder.h"
#include "content/scenes/surgery_layout.h"
#include "content/templates/templates.h"
#include "dental/dental_office.h"
#include "dental/game_params.h"
#include "dental/game_prefabs.h"
#include "dental/patient.h"
#include "dental/tooth.h"
#include "dental/treatment.h"
#include "dental/waiting_patient.h"
#include "engine/animation/animator.h"
#include "engine/camera/camera.h"
#include "engine/camera/cameras.h"
#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "engine/prefs/prefs.h"
#include "engine/render/sprite_catalogue.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/package.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "framework/commands/scmd.h"
#include "framework/timeline/stimeline_record.h"
#include "presentation/tween/stween.h"
#include "presentation/utils/cu.h"
#include "ui/play_panel.h"
#include "ui/play_window.h"
#include "ui/ui_system.h"
#include "world/camera_system.h"
#include "world/game_system.h"
#include "world/player_prefs.h"
#include "world/runtime_data.h"
#include "world/world_authoring.h"
#include "world/world_system.h"

namespace {

using namespace Vesper::World;
using engine::Vec3;

class PatientFlowTest : public ::testing::Test {
protected:
    // A game past the consent dialog, waiting in the hallway.
    void SetUp() override {
        app::HeadlessOptions options;
        options.headless = true;
        // A fresh folder for every game, so each starts as a first run would.
        options.data_dir = (dir.path() / ("data" + std::to_string(++games))).string();
        options.package_dir = FANGWICK_TEST_PACKAGE_DIR;
        options.seed = 7;
        options.frames = 60 * 600;
        options.script_file = (dir.path() / "script.json").string();
        std::ofstream(options.script_file)
            << R"({"actions": [{"at": 1.0, "tap": ")" + std::string(content::CONSENT_ACCEPT_BUTTON) + R"("}]})";
        game = std::make_unique<app::HeadlessGame>(options);
        std::string error;
        ASSERT_TRUE(game->prepare(error)) << error;
        game->boot();
        ASSERT_TRUE(step_until([] { return state() == GameState::Hallway; }, 600));
    }

    static GameState state() {
        const auto runtime = WorldSystem::runtime();
        return runtime ? runtime->state : GameState::HallwayStartTransition;
    }
    static WorldAuthoring& world() { return *WorldAuthoring::i(); }
    static const GameParams& params() { return *world().game_params; }

    void step_seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60.0f)); ++i) game->step();
    }
    bool step_until(const std::function<bool()>& done, int max_frames) {
        for (int i = 0; i < max_frames; ++i) {
            if (done()) return true;
            game->step();
        }
        return done();
    }

    static bool screen_dark() {
        const STween* overlay = world().play_window->black_screen.get();
        return overlay && overlay->game_object().active_self();
    }
    static const Patient* patient_template(std::string_view name) {
        for (const WaitingPatient* w : world().game_prefabs->characters())
            if (w->game_object().name() == std::string(name) + "Side") return w->patient_prefab.get();
        return nullptr;
    }
    static Patient* seated() { return engine::scenes().find_first_object_of_type<Patient>(); }

    // A test of several cases plays each in a game of its own.
    void fresh_game() {
        game.reset();
        SetUp();
    }

    testing_support::TempDir dir;
    int games = 0;
    std::unique_ptr<app::HeadlessGame> game;
};

TEST_F(PatientFlowTest, WalkStepsDownToTheLineThenWalksToTheDoorAndDarkensASecondBefore) {
    struct Case {
        const char* what;
        float above_line;     // the animal's height above the walk line
        float door_distance;  // from the door along the line, at speed 5
        bool on_line_at_once;
        bool dark_at_once;
    };
    for (const Case& c : {Case{"on the line, far", 0.0f, 20.0f, true, false},
                          Case{"on the line, near the door", 0.0f, 3.0f, true, true},
                          Case{"above the line, far", 2.0f, 20.0f, false, false}}) {
        SCOPED_TRACE(c.what);
        fresh_game();
        WaitingPatient& animal = *WorldSystem::runtime()->game_characters.front();
        const Vec3 door = world().office_entry->position();
        const float line_y = world().walk_line->position().y;
        animal.transform().set_position({door.x + c.door_distance, line_y + c.above_line, 0.0f});
        ASSERT_FLOAT_EQ(animal.speed, 5.0f);
        ASSERT_FALSE(screen_dark());

        GameSystem::walk_to_office(animal);
        EXPECT_EQ(state(), GameState::TreatmentTransition);
        EXPECT_EQ(CameraFollowSystem::active(), c.on_line_at_once);
        EXPECT_EQ(screen_dark(), c.dark_at_once);
        // The step down takes 1.5 x the time the distance needs; the camera follows from the line on.
        const float t1 = c.above_line / animal.speed;
        if (t1 > 0.0f) {
            step_seconds(t1 * 1.5f - 0.05f);
            EXPECT_FALSE(CameraFollowSystem::active());
            EXPECT_GT(animal.transform().position().y, line_y);
        }
        step_seconds(0.1f);
        EXPECT_TRUE(CameraFollowSystem::active());
        const float t2 = Vec3::distance({door.x + c.door_distance, line_y, 0.0f}, door) / animal.speed;
        if (!c.dark_at_once) {
            step_seconds(t2 - 1.0f - 0.15f);
            EXPECT_FALSE(screen_dark());
            step_seconds(0.2f);
            EXPECT_TRUE(screen_dark());
        }
        // Through the door, the patient is seated in a fresh office and the hallway is put away.
        ASSERT_TRUE(step_until([] { return seated() != nullptr; }, 60 * 10));
        EXPECT_FALSE(animal.game_object().active_self());
        EXPECT_FALSE(CameraFollowSystem::active());
        EXPECT_EQ(seated()->prefab_name, GameSystem::clean_name(animal.game_object().name()) + "Patient");
    }
}

TEST_F(PatientFlowTest, TheFifthPatientKeepsTheOfficeAndTheSixthGetsTheNewlyDrawnOne) {
    const Patient* prefab = patient_template("FoxBoy");
    ASSERT_NE(prefab, nullptr);
    WorldAuthoring::office_index() = 2;
    WorldAuthoring::treated_count() = 0;
    const int32_t plays = PlayerPrefs::level_play_count();
    for (int patient = 1; patient <= 6; ++patient) {
        SCOPED_TRACE(patient);
        const int32_t index = WorldAuthoring::office_index();
        if (patient <= 5) {
            EXPECT_EQ(index, 2);
        }
        GameSystem::prepare_patient(*prefab);
        EXPECT_EQ(world().office->prefab_name, content::OFFICE_DESIGNS[static_cast<size_t>(index)].name);
        game->step();
    }
    EXPECT_EQ(WorldAuthoring::treated_count(), 6);
    EXPECT_EQ(PlayerPrefs::level_play_count(), plays + 6);
    // The replaced offices are gone; one office stands where the level put it.
    int offices = 0;
    engine::scenes().for_each_root([&](engine::GameObject& root) {
        std::vector<DentalOffice*> found;
        root.get_components_in_children(found, true);
        offices += static_cast<int>(found.size());
    });
    EXPECT_EQ(offices, 1);
}

TEST_F(PatientFlowTest, ThePatientCountersStopAtTheirLargestValue) {
    const Patient* prefab = patient_template("FoxBoy");
    ASSERT_NE(prefab, nullptr);
    constexpr int32_t LARGEST = std::numeric_limits<int32_t>::max();
    PlayerPrefs::set_level_play_count(LARGEST - 1);
    WorldAuthoring::treated_count() = LARGEST - 1;
    for (int patient = 1; patient <= 2; ++patient) {
        GameSystem::prepare_patient(*prefab);
        game->step();
    }
    EXPECT_EQ(PlayerPrefs::level_play_count(), LARGEST);
    EXPECT_EQ(engine::prefs().get_int(PlayerPrefs::LEVEL_PLAY_COUNT_KEY), LARGEST);
    EXPECT_EQ(WorldAuthoring::treated_count(), LARGEST);
}

TEST_F(PatientFlowTest, GirlsSitOnTheirOwnSeatAndTheZoomEndsOnIt) {
    for (const char* name : {"HareGirl", "FoxBoy", "ZebraGirl"}) {
        SCOPED_TRACE(name);
        const Patient* prefab = patient_template(name);
        ASSERT_NE(prefab, nullptr);
        GameSystem::prepare_patient(*prefab);
        Patient* patient = nullptr;
        engine::scenes().for_each_root([&](engine::GameObject& root) {
            std::vector<Patient*> found;
            root.get_components_in_children(found);
            for (Patient* p : found)
                if (p->prefab_name == std::string(name) + "Patient") patient = p;
        });
        ASSERT_NE(patient, nullptr);
        const DentalOffice& office = *world().office;
        EXPECT_NEAR(Vec3::distance(patient->transform().position(), office.start_placement->position()), 0.0f, 1e-4f);
        step_seconds(params().treatment_delay + params().treatment_camera_zoom_time + 0.1f);
        const bool girl = std::string(name).find("Girl") != std::string::npos;
        const engine::Transform& seat = girl ? *office.hare_girl_treat_placement : *office.treat_placement;
        EXPECT_NEAR(Vec3::distance(patient->transform().position(), seat.position()), 0.0f, 1e-4f);
        EXPECT_NEAR(patient->transform().local_scale().x,
                    seat.local_scale().x / office.start_placement->local_scale().x, 1e-4f);
        EXPECT_NEAR(engine::cameras().main()->orthographic_size(), params().treatment_projection_size, 1e-4f);
    }
}

TEST_F(PatientFlowTest, TapToNextHallwayThroughTreatmentAndCelebration) {
    // A tooth tool without teeth has nothing to do, so the treatment ends as soon as it starts.
    GameSystem::set_procedure_override("*", "drill");
    engine::log::Capture capture;
    const auto first = WorldSystem::runtime();
    WaitingPatient& animal = *first->game_characters.front();
    GameSystem::walk_to_office(animal);
    ASSERT_TRUE(step_until([] { return seated() && world().treatment->patient; }, 60 * 20));
    Patient& patient = *seated();
    EXPECT_EQ(world().treatment->procedure, GameSystem::parse_procedure("drill"));
    EXPECT_TRUE(UISystem::play_panel()->home_button->active_self());
    // The camera frames the office, wherever in the hallway the walk began.
    EXPECT_NEAR(engine::cameras().main()->transform().position().x, content::surgery_layout::OFFICE_X, 1e-3f);
    // The celebration zooms back out of the office before the reload.
    ASSERT_TRUE(step_until([&] { return world().treatment->is_treatment_complete; }, 60 * 5));
    EXPECT_EQ(patient.animator->current_state(0), "Base Layer.PatientComplete");
    step_seconds(params().treatment_delay + params().treatment_camera_zoom_time + 0.1f);
    EXPECT_NEAR(engine::cameras().main()->orthographic_size(), params().default_projection_size, 1e-4f);
    ASSERT_TRUE(step_until([&] { return WorldSystem::runtime() != first; }, 60 * 3));
    ASSERT_TRUE(step_until([] { return state() == GameState::Hallway; }, 60 * 5));
    EXPECT_EQ(WorldAuthoring::treated_count(), 1);
    EXPECT_EQ(capture.errors(), 0);
    GameSystem::clear_procedure_overrides();
}

TEST_F(PatientFlowTest, SeatedTeethAreAFingerWideNoFoodWithoutTweezersAndTheCelebrationSmiles) {
    GameSystem::set_procedure_override("*", "napkin; next");
    engine::SpriteCatalogue catalogue;
    ASSERT_TRUE(catalogue.load(engine::package().resources_dir() / "Textures" / "atlas.json"));
    GameSystem::walk_to_office(*WorldSystem::runtime()->game_characters.front());
    ASSERT_TRUE(step_until([] { return state() == GameState::TreatmentPickTool; }, 60 * 20));
    Patient& patient = *seated();
    const engine::Camera& camera = *engine::cameras().main();
    ASSERT_EQ(engine::screen().width(), 1280);
    ASSERT_EQ(engine::screen().height(), 720);
    for (const auto& tooth : patient.teeth) {
        const engine::Transform& t = tooth->transform();
        const float half =
            catalogue.resolve(tooth->sprite_renderer->sprite()).world_size().x * t.lossy_scale().x * 0.5f;
        const float left = camera.world_to_screen_point(t.position() - Vec3{half, 0.0f, 0.0f}).x;
        const float right = camera.world_to_screen_point(t.position() + Vec3{half, 0.0f, 0.0f}).x;
        EXPECT_GE(right - left, 64.0f) << t.game_object().name();
        EXPECT_TRUE(t.game_object().active_in_hierarchy());
    }
    // No tweezers step: no food in the mouth, from the start to the end.
    EXPECT_FALSE(patient.garbage_object->active_in_hierarchy());
    world().treatment->apply_tool();
    ASSERT_TRUE(step_until([&] { return world().treatment->is_treatment_complete; }, 60 * 3));
    EXPECT_FALSE(patient.garbage_object->active_in_hierarchy());
    // From the celebration's first drawn frame: no teeth and no open mouth, the smile instead.
    const engine::Transform* mouth_object = patient.transform().find("Mouth");
    const engine::Transform* smile_object = patient.transform().find("Body/Smile");
    ASSERT_TRUE(mouth_object && smile_object);
    const auto* mouth = mouth_object->game_object().get_component<engine::SpriteRenderer>();
    const auto* smile = smile_object->game_object().get_component<engine::SpriteRenderer>();
    EXPECT_FALSE(patient.teeth_object->active_in_hierarchy());
    EXPECT_EQ(mouth->color().a, 0.0f);
    EXPECT_EQ(smile->color().a, 1.0f);
    EXPECT_TRUE(smile->game_object().active_in_hierarchy());
    GameSystem::clear_procedure_overrides();
}

TEST_F(PatientFlowTest, OverridesGoByExactTemplateThenStarThenTheTable) {
    EXPECT_EQ(GameSystem::procedure_text("FoxBoyPatient"), GameSystem::procedure_for("FoxBoyPatient"));
    GameSystem::set_procedure_override("*", "sucker");
    GameSystem::set_procedure_override("FoxBoyPatient", "napkin");
    EXPECT_EQ(GameSystem::procedure_text("FoxBoyPatient"), "napkin");
    EXPECT_EQ(GameSystem::procedure_text("TigerGirlPatient"), "sucker");
    GameSystem::clear_procedure_overrides();
    EXPECT_EQ(GameSystem::procedure_text("TigerGirlPatient"), GameSystem::procedure_for("TigerGirlPatient"));
}

TEST_F(PatientFlowTest, ProceduresWithoutAToolOrAPatientWithoutTeethGetTheDefault) {
    const Patient* prefab = patient_template("PandaGirl");
    ASSERT_NE(prefab, nullptr);
    engine::log::Capture capture;
    for (const char* text : {"next; next", "  ;  ; ", "brush,x"}) {
        SCOPED_TRACE(text);
        GameSystem::set_procedure_override("*", text);
        engine::GameObject* object = engine::instantiate(prefab->game_object());
        GameSystem::start_treatment(*object->get_component<Patient>());
        EXPECT_EQ(world().treatment->procedure, GameSystem::parse_procedure(GameSystem::DEFAULT_PROCEDURE));
        engine::destroy_immediate(object);
    }
    // A patient whose teeth were all taken out of its mouth.
    GameSystem::set_procedure_override("*", "brush,1,2");
    engine::GameObject* object = engine::instantiate(prefab->game_object());
    Patient& toothless = *object->get_component<Patient>();
    toothless.teeth_object->set_active(false);
    GameSystem::start_treatment(toothless);
    EXPECT_EQ(world().treatment->procedure, GameSystem::parse_procedure(GameSystem::DEFAULT_PROCEDURE));
    EXPECT_TRUE(capture.contains("has no teeth"));
    GameSystem::clear_procedure_overrides();
}

TEST_F(PatientFlowTest, TreatActionSeatsTheKindItNamesAndChecksTheIndex) {
    engine::log::Capture capture;
    for (const int32_t bad : {-1, 16}) {
        Vesper::STimelineRecord record;
        record.i = bad;
        Vesper::SCmd::go(CU::hash("treat"), record);
    }
    EXPECT_EQ(capture.count("treat: patient kind"), 2);
    EXPECT_EQ(state(), GameState::Hallway);
    EXPECT_EQ(seated(), nullptr);

    Vesper::STimelineRecord record;
    record.i = 5;  // the panda girl, in catalogue order
    Vesper::SCmd::go(CU::hash("treat"), record);
    EXPECT_EQ(state(), GameState::TreatmentTransition);
    ASSERT_NE(seated(), nullptr);
    EXPECT_EQ(seated()->prefab_name, "PandaGirlPatient");
    ASSERT_TRUE(step_until([] { return world().treatment->patient.get() != nullptr; }, 60 * 5));
    EXPECT_EQ(world().treatment->procedure, GameSystem::parse_procedure(GameSystem::procedure_for("PandaGirlPatient")));
}

TEST_F(PatientFlowTest, SpriteHighlightDrawsItsParentsSpriteAtItsOrigin) {
    engine::GameObject* object = engine::GameObject::create("Lamp");
    auto* parent = object->add_component<engine::SpriteRenderer>();
    parent->set_sprite("Surgery/Tools/ultraviolet");
    object->transform().set_local_scale({2.0f, 2.0f, 1.0f});
    engine::SpriteRenderer* highlight = GameSystem::highlight_sprite(*parent);
    ASSERT_NE(highlight, nullptr);
    EXPECT_EQ(highlight->sprite(), "Surgery/Tools/ultraviolet");
    EXPECT_EQ(highlight->transform().parent(), &object->transform());
    EXPECT_EQ(highlight->transform().local_position(), Vec3{});
    const engine::GameObject* prefab = GamePrefabs::load(world().game_prefabs->sprite_highlight);
    EXPECT_EQ(highlight->transform().local_scale(), prefab->transform().local_scale());
}

TEST_F(PatientFlowTest, QuittingInTheMiddleOfAnyStepReloadsAFreshHallway) {
    struct Case {
        const char* what;
        std::function<bool(const WaitingPatient&)> reached;
    };
    const auto at_door = [](const WaitingPatient& a) {
        return Vec3::distance(a.transform().position(), world().office_entry->position()) < 1e-3f;
    };
    const Case cases[] = {
        {"stepping down to the line", [](const WaitingPatient&) { return true; }},
        {"walking to the door", [](const WaitingPatient&) { return CameraFollowSystem::active(); }},
        {"behind the door", at_door},
        {"zooming in", [](const WaitingPatient&) { return seated() != nullptr; }},
        {"zooming out", [](const WaitingPatient&) { return world().treatment->is_treatment_complete; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_game();
        GameSystem::set_procedure_override("*", "drill");
        const auto first = WorldSystem::runtime();
        WaitingPatient& animal = *first->game_characters.back();
        GameSystem::walk_to_office(animal);
        ASSERT_TRUE(step_until([&] { return c.reached(animal); }, 60 * 30));
        game->step();
        // The back key's way out: the home button itself shows only once the treatment has started.
        GameSystem::quit_tapped();
        ASSERT_TRUE(step_until([&] { return WorldSystem::runtime() != first; }, 60 * 3));
        // Long enough for every step of the old patient to have come due.
        step_seconds(params().treatment_delay + params().treatment_camera_zoom_time + 2.0f);
        EXPECT_EQ(state(), GameState::Hallway);
        EXPECT_EQ(seated(), nullptr);
        GameSystem::clear_procedure_overrides();
    }
}

}  // namespace

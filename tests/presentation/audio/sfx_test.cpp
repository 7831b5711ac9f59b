#include <nlohmann/json.hpp>

#include "presentation/audio/sfx.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "backends/null/manifest_clip_loader.h"
#include "backends/null/null_audio_mixer.h"
#include "common/game_fixture.h"
#include "common/temp_dir.h"
#include "dental/game_prefabs.h"
#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/record.h"
#include "engine/prefs/prefs.h"
#include "engine/resources/data_dir.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "framework/registry/sfog.h"
#include "presentation/audio/sfx_template.h"
#include "presentation/camera/scamera.h"
#include "world/player_prefs.h"
#include "world/runtime_data.h"
#include "world/world_authoring.h"
#include "world/world_system.h"

using backends::NullAudioMixer;

namespace {

std::string read_text(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

const std::string SLOTS_TEXT = read_text(FANGWICK_SOURCE_DIR "/assets/sounds/slots.json");

// Every clip the packaged slots name lasts 0.5 s, drill_start 0.4 s, the music tracks 30 s.
std::string manifest_for_slots() {
    engine::Json manifest = engine::Json::object();
    const engine::Json slots = engine::Json::parse(SLOTS_TEXT);
    for (const auto& [key, value] : slots.items()) {
        if (value.is_string()) manifest[value.get<std::string>() + ".ogg"] = 0.5;
        if (value.is_array())
            for (const auto& item : value) manifest[item.get<std::string>() + ".ogg"] = 0.5;
    }
    manifest["drill_start.ogg"] = 0.4;
    manifest[std::string(SFX::HALLWAY_MUSIC) + ".ogg"] = 30.0;
    manifest[std::string(SFX::SURGERY_MUSIC) + ".ogg"] = 30.0;
    return manifest.dump();
}

// The real sound slots over a recording mixer, the template registered where GamePrefabs names it, and
// a fresh preferences store.
class SFXTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::set_data_dir(data.path());
        mixer = std::make_shared<NullAudioMixer>();
        engine::audio().set_mixer(mixer);
        engine::audio().set_clip_loader(std::make_shared<backends::ManifestClipLoader>(
            backends::ManifestClipLoader::from_text(manifest_for_slots(), "test manifest")));
        engine::resources().register_template(std::string(SFX_TEMPLATE_PATH),
                                              [] { return build_sfx_template(SLOTS_TEXT, "slots.json"); });
        auto prefabs = std::make_shared<GamePrefabs>();
        prefabs->sfx = std::string(SFX_TEMPLATE_PATH);
        GamePrefabs::set_instance(prefabs);
        prefs = std::make_shared<Vesper::World::PlayerPrefs>();
        Vesper::SFog::add(Vesper::World::PlayerPrefs::ID, prefs);
    }
    // Names of the clips started since the last call, in order.
    std::vector<std::string> played() {
        std::vector<std::string> out = mixer->clips_since(seen);
        seen = mixer->play_total();
        return out;
    }
    const NullAudioMixer::Play& last_play() const { return mixer->history().back(); }
    void set_sound_off(bool off) { prefs->set_sound_off(off); }

    testing_support::TempDir data;
    std::shared_ptr<NullAudioMixer> mixer;
    std::shared_ptr<Vesper::World::PlayerPrefs> prefs;
    uint64_t seen = 0;
};

TEST_F(SFXTest, InitMakesTheSoundObjectOnceFromItsTemplate) {
    EXPECT_EQ(SFX::component(), nullptr);
    SFX::init();
    SFXComponent* sfx = SFX::component();
    ASSERT_NE(sfx, nullptr);
    EXPECT_EQ(SFXComponent::i(), sfx);
    EXPECT_EQ(sfx->effect_sources.size(), static_cast<size_t>(EFFECT_SOURCE_COUNT));
    EXPECT_EQ(SFX::music_loop().get(), sfx->music_source.get());
    EXPECT_TRUE(sfx->music_source->loop());
    EXPECT_TRUE(sfx->tool_source->loop());
    // The copy's sources are its own, not the template's.
    EXPECT_EQ(sfx->effect_sources[0]->game_object().scene(), sfx->game_object().scene());
    SFX::init();
    EXPECT_EQ(SFX::component(), sfx);
    int count = 0;
    engine::scenes().for_each_root([&](engine::GameObject& root) {
        if (root.get_component<SFXComponent>()) ++count;
    });
    EXPECT_EQ(count, 1);
}

TEST_F(SFXTest, NamedEffectsPlayTheirClipsOnceAtFullVolume) {
    struct Case {
        void (*play)();
        const char* clip;
    };
    const Case cases[] = {{SFX::click_positive, "click_positive"},
                          {SFX::click_negative, "click_negative"},
                          {SFX::napkin, "napkin"},
                          {SFX::xray_target_found, "xray_target_found"},
                          {SFX::swoosh, "screen_swoosh"},
                          {SFX::short_swoosh, "short_swoosh"},
                          {SFX::door, "door"},
                          {SFX::tool_complete, "tool_complete"},
                          {SFX::victory, "treatment_complete"},
                          {SFX::exhale, "exhale"},
                          {SFX::forceps_drop_hard, "forceps_drop_hard"},
                          {SFX::forceps_use, "forceps_use"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        c.play();
        EXPECT_EQ(played(), std::vector<std::string>{c.clip});
        EXPECT_TRUE(last_play().one_shot);
        EXPECT_FLOAT_EQ(last_play().volume, 1.0f);
        run_frames(40);  // every source idle again
    }
}

TEST_F(SFXTest, OneShotsUseTheFirstIdleSourceAndAreDroppedWhenAllAreBusy) {
    for (int i = 0; i < EFFECT_SOURCE_COUNT + 2; ++i) SFX::click_positive();
    EXPECT_EQ(mixer->play_count("click_positive"), EFFECT_SOURCE_COUNT);
    std::unordered_set<engine::Handle> sources;
    for (const auto& p : mixer->history()) sources.insert(p.source);
    EXPECT_EQ(sources.size(), static_cast<size_t>(EFFECT_SOURCE_COUNT));
    run_frames(40);
    SFX::click_positive();
    EXPECT_EQ(last_play().source, SFX::component()->effect_sources[0]->handle());
}

TEST_F(SFXTest, InterfaceSoundsPlayOnlyClickAndPopup) {
    const std::pair<UISounds, std::vector<std::string>> cases[] = {{UISounds::click_positive, {"click_positive"}},
                                                                   {UISounds::popup, {"popup"}},
                                                                   {UISounds::click_negative, {}},
                                                                   {UISounds::click_pause, {}},
                                                                   {UISounds::level_start, {}},
                                                                   {UISounds::scroll_left, {}},
                                                                   {UISounds::scroll_right, {}}};
    for (const auto& [sound, expected] : cases) {
        SCOPED_TRACE(static_cast<int>(sound));
        SFX::play_ui_sound(sound);
        EXPECT_EQ(played(), expected);
    }
}

TEST_F(SFXTest, PopIsQuieterTheFurtherTheRigIsFromTheSoundsDepth) {
    SFX::pop(0);
    EXPECT_FLOAT_EQ(last_play().volume, 1.0f);  // no rig: at the rig's depth
    engine::GameObject* rig = engine::GameObject::create("CameraRig");
    rig->add_component<SCamera>();
    for (auto [z, volume] : {std::pair{-10.0f, 0.8f}, std::pair{-60.0f, 0.0f}, std::pair{-80.0f, 0.0f}}) {
        SCOPED_TRACE(z);
        rig->transform().set_position({0, 0, z});
        run_frames(40);
        SFX::pop(0);
        EXPECT_NEAR(last_play().volume, volume, 1e-5f);
        EXPECT_EQ(last_play().clip.rfind("pop_", 0), 0u);
    }
    // Distances up to 16 count as 0; beyond, the difference to the rig's depth decides.
    rig->transform().set_position({0, 0, 0});
    EXPECT_FLOAT_EQ(SFX::volume_from_distance(12.0f, 50.0f), 1.0f);
    EXPECT_FLOAT_EQ(SFX::volume_from_distance(26.0f, 50.0f), 0.8f);
}

TEST_F(SFXTest, VoicesPickTheBoysSetByACaseSensitiveTest) {
    const std::pair<const char*, const char*> cases[] = {
        {"ZebraGirlPatient", "_girl_"}, {"ZebraBoyPatient(Clone)", "_boy_"}, {"Zebraboy", "_girl_"}};
    for (const auto& [name, set] : cases) {
        SCOPED_TRACE(name);
        for (void (*voice)(std::string_view) : {SFX::scared, SFX::feels_pain, SFX::happy}) {
            voice(name);
            run_frames(40);
        }
        const std::vector<std::string> clips = played();
        ASSERT_EQ(clips.size(), 3u);
        EXPECT_EQ(clips[0].rfind("scared", 0), 0u);
        EXPECT_EQ(clips[1].rfind("feels_pain", 0), 0u);
        EXPECT_EQ(clips[2].rfind("happy", 0), 0u);
        for (const std::string& clip : clips) EXPECT_NE(clip.find(set), std::string::npos) << clip;
    }
    EXPECT_EQ(SFX::random_clip({}), nullptr);
}

TEST_F(SFXTest, DrillLoopFollowsItsStartSoundAndADropCancelsIt) {
    SFX::tool_loop(DentalToolType::Drill);
    EXPECT_EQ(played(), std::vector<std::string>{"drill_start"});
    run_frames(23);  // 0.383 s: the 0.4 s start sound still plays
    EXPECT_EQ(played(), std::vector<std::string>{});
    run_frames(2);
    EXPECT_EQ(played(), std::vector<std::string>{"drill_loop"});
    EXPECT_TRUE(last_play().loop);
    EXPECT_EQ(last_play().source, SFX::component()->tool_source->handle());
    SFX::stop_tool_loop(DentalToolType::Drill);
    EXPECT_EQ(played(), std::vector<std::string>{"drill_end"});
    EXPECT_FALSE(SFX::component()->tool_source->is_playing());

    // Dropped before the start sound ends: no loop ever starts.
    SFX::tool_loop(DentalToolType::Drill);
    run_frames(10);
    SFX::stop_tool_loop(DentalToolType::Drill);
    run_frames(60);
    EXPECT_EQ(played(), (std::vector<std::string>{"drill_start", "drill_end"}));
}

TEST_F(SFXTest, ToolSoundsFollowTheirTable) {
    // Brush: no start sound, the loop at once, and again leaves it running.
    SFX::tool_loop(DentalToolType::Brush);
    SFX::tool_loop(DentalToolType::Brush);
    run_frames(60);
    EXPECT_EQ(played(), std::vector<std::string>{"brush_loop"});
    EXPECT_TRUE(SFX::component()->tool_source->is_playing());
    // Tweezers have no sounds: the tool source falls silent.
    SFX::tool_loop(DentalToolType::Tweezers);
    EXPECT_FALSE(SFX::component()->tool_source->is_playing());
    SFX::stop_tool_loop(DentalToolType::Tweezers);
    EXPECT_EQ(played(), std::vector<std::string>{});
    // The lamp: its start, the scaler's loop, and its start again at the end.
    SFX::tool_loop(DentalToolType::Ultraviolet);
    run_frames(40);
    SFX::stop_tool_loop(DentalToolType::Ultraviolet);
    EXPECT_EQ(played(), (std::vector<std::string>{"ultraviolet_start", "ultrasound_loop", "ultraviolet_start"}));
}

TEST_F(SFXTest, SoundOffSilencesEverythingButStillStopsARunningToolLoop) {
    SFX::tool_loop(DentalToolType::Brush);
    ASSERT_TRUE(SFX::component()->tool_source->is_playing());
    set_sound_off(true);
    played();
    SFX::click_positive();
    SFX::pop(0);
    SFX::happy("FoxBoyPatient");
    SFX::play_ui_sound(UISounds::popup);
    SFX::tool_loop(DentalToolType::Drill);
    SFX::play_music(false);
    EXPECT_TRUE(SFX::component()->tool_source->is_playing());  // tool_loop leaves the source alone
    SFX::stop_tool_loop(DentalToolType::Brush);
    run_frames(60);
    EXPECT_FALSE(SFX::component()->tool_source->is_playing());
    EXPECT_EQ(played(), std::vector<std::string>{});
    set_sound_off(false);
    SFX::click_positive();
    EXPECT_EQ(played(), std::vector<std::string>{"click_positive"});
}

TEST_F(SFXTest, HallwayMusicPlaysOnceAndFadesInOnUnscaledTime) {
    SFX::play_music(false);
    SFX::play_music(false);
    EXPECT_EQ(played(), std::vector<std::string>{SFX::HALLWAY_MUSIC});
    EXPECT_TRUE(last_play().loop);
    EXPECT_FLOAT_EQ(SFX::music_loop()->volume(), 1.0f);

    SFX::stop_music();
    EXPECT_FALSE(SFX::music_loop()->is_playing());
    EXPECT_EQ(SFX::music_loop()->clip(), nullptr);
    engine::clock().set_time_scale(0.0f);
    SFX::play_music(true);
    EXPECT_TRUE(SFX::fade_tween_on());
    EXPECT_FLOAT_EQ(SFX::music_loop()->volume(), 0.0f);
    run_frames(60);
    EXPECT_NEAR(SFX::music_loop()->volume(), 0.5f, 0.02f);
    run_frames(61);
    EXPECT_FLOAT_EQ(SFX::music_loop()->volume(), 1.0f);
    EXPECT_FALSE(SFX::fade_tween_on());
}

TEST_F(SFXTest, MusicOffKeepsEffectsButNoMusic) {
    prefs->music_off = true;
    SFX::play_music(false);
    SFX::click_positive();
    EXPECT_EQ(played(), std::vector<std::string>{"click_positive"});
}

TEST_F(SFXTest, TheSurgeryTrackReplacesTheHallwayTrackFromTheTreatmentTransitionOn) {
    // A runtime record needs the scene's world component; no frame runs, so it does not boot.
    engine::GameObject::create("World")->add_component<Vesper::World::WorldAuthoring>();
    const auto runtime = Vesper::World::WorldSystem::get_runtime(true);
    ASSERT_NE(runtime, nullptr);
    SFX::play_music(false);
    EXPECT_EQ(played(), std::vector<std::string>{SFX::HALLWAY_MUSIC});
    runtime->state = Vesper::World::GameState::TreatmentTransition;
    SFX::play_music(true);
    EXPECT_EQ(played(), std::vector<std::string>{SFX::SURGERY_MUSIC});
    EXPECT_EQ(mixer->sounding(), std::vector<std::string>{SFX::SURGERY_MUSIC});
    runtime->state = Vesper::World::GameState::TreatmentPickTool;
    SFX::play_music(false);
    EXPECT_EQ(played(), std::vector<std::string>{});
    EXPECT_TRUE(SFX::fade_tween_on());  // the fade-in goes on
}

TEST_F(SFXTest, MusicPausesResumesAndFadesOut) {
    SFX::fade_out_ambiance();  // nothing plays: nothing to fade
    EXPECT_FALSE(SFX::fade_tween_on());
    SFX::play_music(false);
    SFX::pause_music();
    EXPECT_TRUE(mixer->sounding().empty());
    SFX::resume_music();
    EXPECT_EQ(mixer->sounding(), std::vector<std::string>{SFX::HALLWAY_MUSIC});
    EXPECT_EQ(mixer->play_count(SFX::HALLWAY_MUSIC), 1);  // resumed, not restarted

    SFX::fade_out_ambiance();
    run_frames(60);
    EXPECT_NEAR(SFX::music_loop()->volume(), 0.5f, 0.02f);
    run_frames(61);
    EXPECT_FALSE(SFX::music_loop()->is_playing());
    EXPECT_FALSE(SFX::fade_tween_on());
}

TEST_F(SFXTest, ASoundObjectLostWithItsSceneIsMadeAgain) {
    engine::scenes().register_builder("Empty", [](engine::Scene&) {});
    ASSERT_TRUE(engine::scenes().load("Empty"));
    SFX::click_positive();
    ASSERT_TRUE(engine::scenes().load("Empty"));
    played();
    SFX::click_positive();
    EXPECT_EQ(played(), std::vector<std::string>{"click_positive"});
    ASSERT_NE(SFX::component(), nullptr);
}

TEST_F(SFXTest, WithoutATemplateNothingPlaysAndNothingBreaks) {
    GamePrefabs::set_instance(std::make_shared<GamePrefabs>());
    SFX::init();
    SFX::click_positive();
    SFX::tool_loop(DentalToolType::Drill);
    SFX::stop_tool_loop(DentalToolType::Drill);
    SFX::play_music(true);
    SFX::stop_music();
    EXPECT_TRUE(mixer->history().empty());
}

}  // namespace

#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backends/null/manifest_clip_loader.h"
#include "backends/null/null_audio_mixer.h"
#include "common/engine_fixture.h"
#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"

using namespace engine;
using Names = std::vector<std::string>;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

AudioClipPtr clip(const char* name, float seconds) { return std::make_shared<AudioClip>(AudioClip{name, seconds}); }

class AudioSourceTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        mixer = std::make_shared<backends::NullAudioMixer>();
        audio().set_mixer(mixer);
        source = GameObject::create("sfx")->add_component<AudioSource>();
    }
    std::shared_ptr<backends::NullAudioMixer> mixer;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, OneShotEndsAfterItsLengthOnUnscaledTime) {
    source->set_volume(0.5f);
    run_frames(3, FRAME);
    source->play_one_shot(clip("pop", 0.5f), 0.8f);
    EXPECT_TRUE(source->is_playing());
    ASSERT_EQ(mixer->history().size(), 1u);
    const auto& play = mixer->history()[0];
    EXPECT_EQ(play.clip, "pop");
    EXPECT_EQ(play.source, source->handle());
    EXPECT_FLOAT_EQ(play.volume, 0.4f);
    EXPECT_NEAR(play.time, 3 * FRAME, 1e-6);
    EXPECT_TRUE(play.one_shot);

    engine::clock().set_time_scale(0.0f);  // a paused game does not hold sounds
    run_frames(29, FRAME);
    EXPECT_TRUE(source->is_playing());
    EXPECT_EQ(mixer->sounding(), Names{"pop"});
    run_frames(1, FRAME);
    EXPECT_FALSE(source->is_playing());
    EXPECT_TRUE(mixer->sounding().empty());
}

TEST_F(AudioSourceTest, MainClipLoopsOrStopsAndPausedSourcesDoNotAdvance) {
    source->set_clip(clip("music", 1.0f));
    source->set_loop(true);
    source->play();
    run_frames(75, FRAME);
    EXPECT_TRUE(source->is_playing());
    EXPECT_NEAR(source->time(), 0.25f, 1e-3f);
    source->pause();
    EXPECT_FALSE(source->is_playing());
    EXPECT_TRUE(mixer->sounding().empty());
    run_frames(60, FRAME);
    source->unpause();
    EXPECT_NEAR(source->time(), 0.25f, 1e-3f);
    EXPECT_EQ(mixer->sounding(), Names{"music"});

    source->set_loop(false);
    source->play();  // a new pass, now without looping
    run_frames(59, FRAME);
    EXPECT_TRUE(source->is_playing());
    run_frames(1, FRAME);
    EXPECT_FALSE(source->is_playing());
    EXPECT_EQ(mixer->play_count("music"), 2);
}

TEST_F(AudioSourceTest, StopMuteAndDisablingReachTheMixer) {
    source->set_clip(clip("drill_loop", 2.0f));
    source->play();
    source->play_one_shot(clip("drill_start", 1.0f));
    EXPECT_EQ(mixer->sounding(), (Names{"drill_loop", "drill_start"}));
    source->set_mute(true);
    EXPECT_FLOAT_EQ(mixer->volume_of(mixer->history()[0].voice), 0.0f);
    source->set_mute(false);
    source->set_volume(3.0f);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    source->stop();
    EXPECT_FALSE(source->is_playing());
    EXPECT_TRUE(mixer->sounding().empty());

    source->play();
    source->game_object().set_active(false);
    EXPECT_FALSE(source->is_playing());
    EXPECT_TRUE(mixer->sounding().empty());
    log::Capture capture;
    source->play();
    EXPECT_FALSE(source->is_playing()) << "an inactive source does not play";
    EXPECT_TRUE(capture.contains("not enabled"));
}

TEST_F(AudioSourceTest, ClipsComeThroughTheInstalledLoader) {
    log::Capture capture;
    EXPECT_FALSE(audio().load_clip("door")) << "no loader installed";
    audio().set_clip_loader(std::make_shared<backends::ManifestClipLoader>(
        backends::ManifestClipLoader::from_text(R"({"door.wav": 0.75})", "test manifest")));
    const AudioClipPtr door = audio().load_clip("door");
    ASSERT_TRUE(door);
    source->play_one_shot(door);
    run_frames(44, FRAME);
    EXPECT_TRUE(source->is_playing());
    run_frames(1, FRAME);
    EXPECT_FALSE(source->is_playing());
    EXPECT_FALSE(audio().load_clip("bell"));
    EXPECT_EQ(capture.count("no clip named"), 2);
}

TEST_F(AudioSourceTest, AMixerArrivingLateTakesOverTheMainClipsSoundingNow) {
    source->set_clip(clip("music", 10.0f));
    source->set_loop(true);
    source->set_volume(0.5f);
    source->play();
    source->play_one_shot(clip("pop", 1.0f));
    AudioSource* door = GameObject::create("door")->add_component<AudioSource>();
    door->set_clip(clip("creak", 3.0f));
    door->play();
    door->pause();
    AudioSource* bell = GameObject::create("bell")->add_component<AudioSource>();
    bell->set_clip(clip("ding", 0.1f));
    bell->play();
    run_frames(10, FRAME);  // the ding is over

    const auto late = std::make_shared<backends::NullAudioMixer>();
    audio().hand_over(late);
    EXPECT_EQ(late->sounding(), Names{"music"}) << "the paused creak waits, the pop and the ding are not handed on";
    ASSERT_EQ(late->history().size(), 2u);
    EXPECT_FLOAT_EQ(late->history()[0].volume, 0.5f);
    EXPECT_TRUE(late->history()[0].loop);
    door->unpause();
    EXPECT_EQ(late->sounding(), (Names{"music", "creak"}));
    source->stop();
    door->stop();
    EXPECT_TRUE(late->sounding().empty()) << "the voices keep their ids on the new mixer";
    EXPECT_EQ(mixer->play_count("music"), 1) << "the mixer handed from hears nothing more";
}

}  // namespace

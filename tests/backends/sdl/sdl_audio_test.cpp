// Sound over SDL_mixer on SDL's disk audio driver (no sound card): the hallway music, decoded when it
// loads, plays through an engine audio source and the mix written to the disk file is not silent; the
// clip's length comes from its decoded samples; a device that did not open does not stand in the way of
// the next.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "backends/sdl/sdl_audio.h"
#include "common/engine_fixture.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"

namespace {

constexpr const char* HALLWAY_MUSIC = "061496824-happy-clappy-ukulele-loop";

class SdlAudioTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        mix_file = std::filesystem::temp_directory_path() / ("fangwick_mix_" + std::to_string(::getpid()) + ".raw");
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", mix_file.c_str(), 1);
        std::string error;
        mixer = backends::SdlAudioMixer::open(error);
        ASSERT_TRUE(mixer) << error;
        engine::audio().set_mixer(mixer);
        engine::audio().set_clip_loader(std::make_shared<backends::SdlClipLoader>(
            std::filesystem::path(FANGWICK_TEST_PACKAGE_DIR) / "resources" / "Sounds", mixer->bank()));
    }
    void TearDown() override {
        engine::audio().set_mixer(nullptr);
        engine::audio().set_clip_loader(nullptr);
        mixer.reset();
        EngineTest::TearDown();
        std::filesystem::remove(mix_file);
    }

    std::filesystem::path mix_file;
    std::shared_ptr<backends::SdlAudioMixer> mixer;
};

TEST_F(SdlAudioTest, TheHallwayMusicReachesTheMix) {
    engine::AudioClipPtr music = engine::audio().load_clip(HALLWAY_MUSIC);
    ASSERT_TRUE(music);
    EXPECT_GT(music->length, 1.0f);
    EXPECT_LT(music->length, 600.0f);

    auto* source = engine::GameObject::create("Music")->add_component<engine::AudioSource>();
    source->set_clip(music);
    source->set_loop(true);
    source->play();
    EXPECT_EQ(mixer->playing(), 1);
    // The disk driver writes in real time: let half a second of mix reach the file.
    for (int i = 0; i < 30; ++i) {
        run_frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1000 / 60));
    }
    source->stop();
    EXPECT_EQ(mixer->playing(), 0);
    // Closing the device flushes the file.
    engine::audio().set_mixer(nullptr);
    engine::audio().set_clip_loader(nullptr);
    mixer.reset();

    std::ifstream in(mix_file, std::ios::binary);
    std::vector<int16_t> samples(44100);
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
    const size_t got = static_cast<size_t>(in.gcount()) / 2;
    ASSERT_GT(got, 4410u);
    int peak = 0;
    for (size_t i = 0; i < got; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    EXPECT_GT(peak, 500) << "the written mix is silent";
}

TEST_F(SdlAudioTest, OneShotsGetChannelsOfTheirOwnAndNeverStopTheMusic) {
    engine::AudioClipPtr music = engine::audio().load_clip(HALLWAY_MUSIC);
    engine::AudioClipPtr click = engine::audio().load_clip("click_positive");
    ASSERT_TRUE(music && click);
    auto* source = engine::GameObject::create("Music")->add_component<engine::AudioSource>();
    source->set_clip(music);
    source->set_loop(true);
    source->play();
    auto* effects = engine::GameObject::create("Effects")->add_component<engine::AudioSource>();
    const int channels = mixer->channels();
    for (int i = 0; i < channels + 4; ++i) effects->play_one_shot(click);
    EXPECT_EQ(mixer->playing(), channels + 5);
    EXPECT_GT(mixer->channels(), channels);
    effects->stop();
    EXPECT_EQ(mixer->playing(), 1);
}

}  // namespace

// A device that does not open leaves nothing behind that stops a later one: the next open tries the
// driver chosen since (the disk driver cannot write into a missing folder; the dummy driver always opens).
TEST(SdlAudioOpenTest, AnOpenAfterAFailedOneUsesTheDriverChosenSince) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/nonexistent-folder/mix.raw", 1);
    std::string error;
    EXPECT_FALSE(backends::SdlAudioMixer::open(error));
    EXPECT_NE(error.find("no audio device opens"), std::string::npos) << error;

    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::shared_ptr<backends::SdlAudioMixer> mixer = backends::SdlAudioMixer::open(error);
    EXPECT_TRUE(mixer) << error;
    mixer.reset();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
}

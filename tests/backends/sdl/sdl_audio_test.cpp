// Sound over SDL_mixer on SDL's disk audio driver (no sound card): the hallway music, decoded in the
// background from the loader's start, plays through an engine audio source and the mix written to the
// disk file is not silent; a clip's length is the manifest's, or else its decoded samples'; a clip that
// cannot be decoded is named once and plays as silence; a device that did not open does not stand in the
// way of the next.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "backends/sdl/sdl_audio.h"
#include "common/engine_fixture.h"
#include "common/temp_dir.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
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

// A mono 16-bit WAV file of `seconds` of a tone.
void write_wav(const std::filesystem::path& file, double seconds) {
    const auto samples = static_cast<uint32_t>(seconds * 44100.0);
    std::ofstream out(file, std::ios::binary);
    const auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + samples * 2);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(44100);
    u32(44100 * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(samples * 2);
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>(i % 100 < 50 ? 8000 : -8000));
}

TEST_F(SdlAudioTest, ManifestClipsDecodeInTheBackgroundOthersWhenLoadedAndAFileOfJunkPlaysSilent) {
    testing_support::TempDir dir;
    write_wav(dir.path() / "tone.wav", 0.25);
    write_wav(dir.path() / "extra.wav", 0.5);
    std::ofstream(dir.path() / "junk.wav") << "not a sound";
    // The manifest's length stands for the file's (here unlike it, to tell them apart).
    std::ofstream(dir.path() / "manifest.json") << R"({"tone.wav": 0.2, "junk.wav": 1.0})";
    engine::log::Capture log;
    engine::audio().set_clip_loader(std::make_shared<backends::SdlClipLoader>(dir.path(), mixer->bank()));

    const engine::AudioClipPtr tone = engine::audio().load_clip("tone");
    const engine::AudioClipPtr extra = engine::audio().load_clip("extra");
    const engine::AudioClipPtr junk = engine::audio().load_clip("junk");
    ASSERT_TRUE(tone && extra && junk);
    EXPECT_FLOAT_EQ(tone->length, 0.2f);
    EXPECT_NEAR(extra->length, 0.5f, 0.001f) << "not in the manifest: decoded when loaded";
    EXPECT_FLOAT_EQ(junk->length, 1.0f);
    EXPECT_EQ(log.count("junk.wav"), 0) << "its decoding may not have been reached yet";

    auto* source = engine::GameObject::create("Effects")->add_component<engine::AudioSource>();
    source->play_one_shot(tone);
    EXPECT_EQ(mixer->playing(), 1) << "the clip waits for its decoding, then plays";
    source->play_one_shot(junk);
    source->play_one_shot(junk);
    EXPECT_EQ(mixer->playing(), 1) << "a clip of junk gives no sound";
    EXPECT_EQ(log.count("junk.wav"), 1) << "named once, on the game's thread";
}

TEST_F(SdlAudioTest, AClipNameOutsideTheSoundsFolderIsNeverOpened) {
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir.path() / "sounds");
    write_wav(dir.path() / "outside.wav", 0.25);
    std::ofstream(dir.path() / "sounds" / "manifest.json") << R"({"../outside.wav": 0.25})";
    engine::log::Capture log;
    engine::audio().set_clip_loader(std::make_shared<backends::SdlClipLoader>(dir.path() / "sounds", mixer->bank()));
    for (const std::string& name :
         std::vector<std::string>{"../outside.wav", "../outside", (dir.path() / "outside.wav").string()}) {
        EXPECT_EQ(engine::audio().load_clip(name), nullptr) << name;
        EXPECT_EQ(log.count("is not a name inside the sounds folder"), 1) << name;
        log.clear();
    }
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

/*
 * Starts three times as many one-shots on the null mixer as its history keeps, stopping each at
 * once, then checks that the totals and per-clip counts cover them all while the history holds
 * just the latest.
 */
#include "backends/null/null_audio_mixer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/engine_fixture.h"

using backends::NullAudioMixer;

namespace {

class NullAudioMixerTest : public testing_support::EngineTest {};

TEST_F(NullAudioMixerTest, KeepsCountsOfEveryPlayButOnlyTheRecentOnes) {
    NullAudioMixer mixer;
    const auto pop = std::make_shared<engine::AudioClip>(engine::AudioClip{"pop", 0.2f});
    const auto door = std::make_shared<engine::AudioClip>(engine::AudioClip{"door", 1.0f});
    // A multiple of three, so the i % 3 choice below gives exactly a third door and the rest pop,
    // with no rounding in the expected counts.
    constexpr int PLAYS = static_cast<int>(NullAudioMixer::RECENT_PLAYS) * 3;
    uint64_t mark = 0;
    for (int i = 0; i < PLAYS; ++i) {
        // Read before the last two starts, where i % 3 is 1 and 2, so both clips after the mark
        // are pop.
        if (i == PLAYS - 2) mark = mixer.play_total();
        mixer.start({.voice = static_cast<engine::VoiceId>(i + 1),
                     .source = {},
                     .clip = i % 3 == 0 ? door : pop,
                     .volume = 1.0f,
                     .loop = false,
                     .one_shot = true});
        mixer.stop(static_cast<engine::VoiceId>(i + 1));
    }
    EXPECT_EQ(mixer.play_total(), static_cast<uint64_t>(PLAYS));
    EXPECT_EQ(mixer.play_count("door"), PLAYS / 3);
    EXPECT_EQ(mixer.play_count("pop"), PLAYS - PLAYS / 3);
    EXPECT_EQ(mixer.play_count("hum"), 0);
    EXPECT_EQ(mixer.history().size(), NullAudioMixer::RECENT_PLAYS);
    // Voice ids run from 1, so the newest entry, at the back, carries PLAYS.
    EXPECT_EQ(mixer.history().back().voice, static_cast<engine::VoiceId>(PLAYS));
    EXPECT_EQ(mixer.clips_since(mark), (std::vector<std::string>{"pop", "pop"}));
    // A mark older than what is kept gives what is kept.
    EXPECT_EQ(mixer.clips_since(0).size(), NullAudioMixer::RECENT_PLAYS);
    EXPECT_TRUE(mixer.sounding().empty());
}

}  // namespace

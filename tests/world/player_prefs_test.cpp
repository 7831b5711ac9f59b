#include "world/player_prefs.h"

#include <gtest/gtest.h>

#include "engine/prefs/prefs.h"
#include "framework/boot/boot_fixture.h"
#include "framework/boot/vesper.h"
#include "world/player_prefs_system.h"

using namespace Vesper::World;

namespace {

class PlayerPrefsTest : public testing_support::BootTest {};

TEST_F(PlayerPrefsTest, IdAndStoredFormAreFixed) {
    EXPECT_EQ(PlayerPrefs::ID, 194997738u);
    EXPECT_EQ(engine::record_to_json(PlayerPrefs{}, false),
              R"({"sound_off_v":false,"music_off":false,"show_fps":false,"vibrate":true,"target_fps":60,)"
              R"("cloud_off":false,"quality_level":-1,"gdpr_accepted_v":false})");
}

TEST_F(PlayerPrefsTest, AKeyValueOfOneWinsOverTheRecord) {
    struct Case {
        int key;  // -1: absent
        bool record;
        bool expected;
    };
    for (const Case c : {Case{-1, false, false}, Case{1, false, true}, Case{0, true, true}, Case{0, false, false},
                         Case{7, false, false}}) {
        engine::prefs().delete_key("SoundOff");
        engine::prefs().delete_key("GDPRAccepted");
        if (c.key >= 0) {
            engine::prefs().set_int("SoundOff", c.key);
            engine::prefs().set_int("GDPRAccepted", c.key);
        }
        PlayerPrefs prefs;
        prefs.sound_off_v = c.record;
        prefs.gdpr_accepted_v = c.record;
        EXPECT_EQ(prefs.sound_off(), c.expected) << c.key << " " << c.record;
        EXPECT_EQ(prefs.gdpr_accepted(), c.expected) << c.key << " " << c.record;
    }
}

TEST_F(PlayerPrefsTest, FirstStartDefaultsThenSavedChangesAreSharedAndStored) {
    Vesper::Vesper::init();
    const auto prefs = PlayerPrefsSystem::get_prefs();
    EXPECT_FALSE(prefs->sound_off());
    EXPECT_FALSE(prefs->gdpr_accepted());
    EXPECT_TRUE(prefs->vibrate);
    EXPECT_EQ(PlayerPrefs::level_play_count(), 0);
    EXPECT_EQ(PlayerPrefsSystem::get_prefs(), prefs);

    prefs->set_gdpr_accepted(true);
    PlayerPrefsSystem::save_prefs(prefs);
    PlayerPrefs::set_level_play_count(PlayerPrefs::level_play_count() + 3);
    EXPECT_EQ(engine::prefs().get_int("GDPRAccepted"), 1);
    EXPECT_EQ(engine::prefs().get_int("LevelPlayCount"), 3);

    Vesper::SDB check;
    check.connect("game_world_state", true, false);
    EXPECT_TRUE(check.deserialize<PlayerPrefs>("state", PlayerPrefs::ID).gdpr_accepted_v);
}

}  // namespace

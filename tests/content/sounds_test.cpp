// The packaged sounds: every clip the sound object needs is built, is a real mono Ogg Vorbis file of
// the length the manifest gives, is as long as its use needs, loops without a click where it loops,
// and sits at a level that fits the rest: nothing clips, the music stays under the effects.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <numeric>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/sound_files.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

const fs::path SOUNDS_DIR = fs::path(FANGWICK_TEST_PACKAGE_DIR) / "resources/Sounds";

const std::vector<std::string> MUSIC_TRACKS = {"061496824-happy-clappy-ukulele-loop",
                                               "064185394-jazzy-game-background-edit-2"};

Json clips(std::initializer_list<const char*> names) {
    Json list = Json::array();
    for (const char* name : names) list.push_back(name);
    return list;
}

// Every field of the sound object's component in order, with the clip (or list of clips) it holds;
// null for the audio-source fields.
const std::vector<std::pair<std::string, Json>> SLOTS = {
    {"click_positive", "click_positive"},
    {"click_negative", "click_negative"},
    {"popup", "popup"},
    {"screen_swoosh", "screen_swoosh"},
    {"short_swoosh", "short_swoosh"},
    {"treatment_complete", "treatment_complete"},
    {"pops", clips({"pop_1", "pop_2", "pop_3", "pop_4"})},
    {"door", "door"},
    {"tool_complete", "tool_complete"},
    {"exhale", "exhale"},
    {"tweezers_pick_garbage", "tweezers_pick_garbage"},
    {"tweezers_remove", "tweezers_remove"},
    {"napkin", "napkin"},
    {"spray_loop", "spray_loop"},
    {"xray_target_found", "xray_target_found"},
    {"effect_sources", nullptr},
    {"music_source", nullptr},
    {"tool_source", nullptr},
    {"ui_source", nullptr},
    {"swoosh_source", nullptr},
    {"ultrasound_start", "ultrasound_start"},
    {"ultrasound_loop", "ultrasound_loop"},
    {"ultrasound_end", "ultrasound_end"},
    {"drill_start", "drill_start"},
    {"drill_end", "drill_end"},
    {"drill_loop", "drill_loop"},
    {"ultraviolet_start", "ultraviolet_start"},
    {"ultraviolet_loop", "ultraviolet_loop"},
    {"ultraviolet_end", "ultraviolet_end"},
    {"rinse_start", "rinse_start"},
    {"rinse_loop", "rinse_loop"},
    {"rinse_end", "rinse_end"},
    {"spoon_start", "spoon_start"},
    {"spoon_loop", "spoon_loop"},
    {"spoon_end", "spoon_end"},
    {"sucker_start", "sucker_start"},
    {"sucker_loop", "sucker_loop"},
    {"sucker_end", "sucker_end"},
    {"brush_start", "brush_start"},
    {"brush_loop", "brush_loop"},
    {"brush_end", "brush_end"},
    {"antiseptic_start", "antiseptic_start"},
    {"antiseptic_loop", "antiseptic_loop"},
    {"antiseptic_end", "antiseptic_end"},
    {"xray_start", "xray_start"},
    {"xray_loop", "xray_loop"},
    {"xray_end", "xray_end"},
    {"syringe_start", "syringe_start"},
    {"syringe_loop", "syringe_loop"},
    {"syringe_end", "syringe_end"},
    {"scalpel_start", "scalpel_start"},
    {"scalpel_loop", "scalpel_loop"},
    {"scalpel_end", "scalpel_end"},
    {"cottonwool_start", "cottonwool_start"},
    {"cottonwool_loop", "cottonwool_loop"},
    {"cottonwool_end", "cottonwool_end"},
    {"antisepticsurgery_start", "antisepticsurgery_start"},
    {"antisepticsurgery_loop", "antisepticsurgery_loop"},
    {"antisepticsurgery_end", "antisepticsurgery_end"},
    {"forceps_start", "forceps_start"},
    {"forceps_loop", "forceps_loop"},
    {"forceps_end", "forceps_end"},
    {"gel_start", "gel_start"},
    {"gel_loop", "gel_loop"},
    {"gel_end", "gel_end"},
    {"scared_boy", clips({"scared_boy_1", "scared_boy_2", "scared_boy_3", "scared_boy_4"})},
    {"scared_girl", clips({"scared_girl_1", "scared_girl_2", "scared_girl_3", "scared_girl_4"})},
    {"feels_pain_boy", clips({"feels_pain_boy_1", "feels_pain_boy_2", "feels_pain_boy_3", "feels_pain_boy_4"})},
    {"feels_pain_girl", clips({"feels_pain_girl_1", "feels_pain_girl_2", "feels_pain_girl_3", "feels_pain_girl_4"})},
    {"happy_boy", clips({"happy_boy_1", "happy_boy_2", "happy_boy_3", "happy_boy_4"})},
    {"happy_girl", clips({"happy_girl_1", "happy_girl_2", "happy_girl_3", "happy_girl_4"})},
    {"forceps_drop_hard", "forceps_drop_hard"},
    {"forceps_use", "forceps_use"},
};

Json read_json(const fs::path& file) {
    std::ifstream in(file);
    EXPECT_TRUE(in) << "cannot open " << file;
    return in ? Json::parse(in) : Json::object();
}

bool is_music(std::string_view name) {
    for (const auto& track : MUSIC_TRACKS)
        if (name == track + ".ogg") return true;
    return false;
}

bool is_loop(std::string_view name) { return name.ends_with("_loop.ogg"); }

class Sounds : public ::testing::Test {
protected:
    void SetUp() override { manifest = read_json(SOUNDS_DIR / "manifest.json"); }
    Json manifest;
};

TEST_F(Sounds, SlotTableHoldsEveryFieldOfTheSoundObjectInOrder) {
    Json expected = Json::object();
    for (const auto& [field, value] : SLOTS) expected[field] = value;
    // Both copies: the source the template is built from, and the one shipped in the package.
    EXPECT_EQ(read_json(fs::path(FANGWICK_SOURCE_DIR) / "assets/sounds/slots.json"), expected);
    EXPECT_EQ(read_json(SOUNDS_DIR / "slots.json"), expected);

    for (const auto& [field, value] : SLOTS) {
        if (value.is_array()) {
            EXPECT_GE(value.size(), 2u) << field;
            EXPECT_LE(value.size(), 4u) << field;
        }
    }
}

TEST_F(Sounds, EverySlotClipAndBothMusicTracksAreBuilt) {
    std::vector<std::string> needed = MUSIC_TRACKS;
    for (const auto& [field, value] : SLOTS) {
        if (value.is_string()) needed.push_back(value.get<std::string>());
        if (value.is_array())
            for (const auto& clip : value) needed.push_back(clip.get<std::string>());
    }
    for (const auto& name : needed) EXPECT_TRUE(manifest.contains(name + ".ogg")) << name << " is not in the manifest";
}

TEST_F(Sounds, ManifestListsExactlyTheOggFilesWithTheirLengths) {
    ASSERT_TRUE(manifest.is_object());
    ASSERT_FALSE(manifest.empty());
    std::string previous;
    for (const auto& [name, length] : manifest.items()) {
        SCOPED_TRACE(name);
        EXPECT_LT(previous, name) << "the manifest is not sorted by name";
        previous = name;

        std::ifstream in(SOUNDS_DIR / name, std::ios::binary);
        char magic[4] = {};
        ASSERT_TRUE(in.read(magic, 4)) << "missing or empty file";
        EXPECT_EQ(std::string_view(magic, 4), "OggS");

        const auto info = testing_support::read_ogg_info(SOUNDS_DIR / name);
        ASSERT_TRUE(info.has_value()) << "not a well-formed Ogg Vorbis stream";
        EXPECT_EQ(info->channels, 1);
        EXPECT_TRUE(info->sample_rate == 22050 || info->sample_rate == 44100) << info->sample_rate;

        ASSERT_TRUE(length.is_number());
        const double seconds = length.get<double>();
        EXPECT_GT(seconds, 0.0);
        EXPECT_NEAR(seconds, info->seconds, 0.0006) << "the manifest's length is not the file's";
        EXPECT_NEAR(seconds * 1000.0, std::round(seconds * 1000.0), 1e-6) << "not rounded to 3 decimals";
    }

    std::set<std::string> on_disk;
    for (const auto& entry : fs::directory_iterator(SOUNDS_DIR))
        if (entry.path().extension() == ".ogg") on_disk.insert(entry.path().filename().string());
    for (const auto& name : on_disk) EXPECT_TRUE(manifest.contains(name)) << name << " is packaged but not listed";
}

TEST_F(Sounds, LengthsSuitTheirUse) {
    for (const auto& [name, length] : manifest.items()) {
        const double seconds = length.get<double>();
        if (is_music(name)) {
            EXPECT_GE(seconds, 30.0) << name;
            EXPECT_LE(seconds, 60.0) << name;
        } else if (is_loop(name)) {
            EXPECT_GE(seconds, 0.5) << name;
            EXPECT_LE(seconds, 2.0) << name;
        } else {
            EXPECT_GE(seconds, 0.1) << name;
            EXPECT_LE(seconds, 1.5) << name;
        }
    }
}

TEST_F(Sounds, LoopsAndMusicRunIntoTheirStartWithoutAClick) {
    for (const auto& [name, length] : manifest.items()) {
        if (!is_loop(name) && !is_music(name)) continue;
        const auto samples = testing_support::decode_samples(SOUNDS_DIR / name);
        ASSERT_FALSE(samples.empty()) << name;
        EXPECT_LT(testing_support::seam_ratio(samples), 4.0) << name << " jumps at its loop point";
    }
}

// The group an effect's loudness is judged in: interface, treatment events, tools or voices.
std::string effect_group(std::string_view name) {
    name.remove_suffix(4);
    for (const char* voice : {"scared_", "feels_pain_", "happy_"})
        if (name.starts_with(voice)) return "voices";
    for (const char* part : {"_start", "_loop", "_end"})
        if (name.ends_with(part)) return "tools";
    if (name.starts_with("click_") || name == "popup" || name.ends_with("swoosh")) return "interface";
    return "events";
}

TEST_F(Sounds, NothingClipsAndTheMusicSitsSixToTenDecibelsUnderTheEffects) {
    std::map<std::string, std::vector<double>> group_levels;
    std::map<std::string, double> music_levels;
    for (const auto& [name, length] : manifest.items()) {
        const auto samples = testing_support::decode_samples(SOUNDS_DIR / name);
        ASSERT_FALSE(samples.empty()) << name;
        EXPECT_LE(testing_support::peak_db(samples), -1.0) << name << " leaves no headroom";
        if (is_music(name))
            music_levels[name] = testing_support::rms_db(samples);
        else
            group_levels[effect_group(name)].push_back(testing_support::rms_db(samples));
    }
    ASSERT_EQ(group_levels.size(), 4u);
    ASSERT_EQ(music_levels.size(), MUSIC_TRACKS.size());

    double effects = 0.0;
    std::map<std::string, double> group_level;
    for (const auto& [group, levels] : group_levels) {
        group_level[group] = std::accumulate(levels.begin(), levels.end(), 0.0) / static_cast<double>(levels.size());
        effects += group_level[group] / static_cast<double>(group_levels.size());
    }
    for (const auto& [group, level] : group_level)
        EXPECT_NEAR(level, effects, 3.0) << "the " << group << " stand out from the other effects";
    for (const auto& [track, level] : music_levels) {
        EXPECT_GE(effects - level, 6.0) << track << " is too loud under the effects";
        EXPECT_LE(effects - level, 10.0) << track << " is too quiet under the effects";
    }
}

}  // namespace

// The sound generator run on small recipe files: what each recipe kind renders, that a run repeats
// byte for byte, that a played tune loops without a seam, and that a bad recipe or a missing build
// tool fails the run with a message naming it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "common/temp_dir.h"
#include "content/sound_files.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using testing_support::read_bytes;

const fs::path GENERATOR = fs::path(FANGWICK_SOURCE_DIR) / "assets/sounds/generate";

// Four bars at 100 a minute (16 beats, 9.6 s) over a low organ that sounds to the very end, so the
// loop only joins without a seam when the last pass's sound runs on into the first.
const std::string TUNE_HEADER = "X:1\nT:test\nM:4/4\nL:1/8\n";
const std::string TUNE = TUNE_HEADER +
                         "Q:1/4=100\nK:C\n"
                         "V:1\n%%MIDI program 11\n%%MIDI beat 50 40 30 1\n"
                         "c2 e2 g2 e2 | d2 B2 G4 | c2 e2 g2 e2 | d2 B2 G4 |\n"
                         "V:2\n%%MIDI program 19\n[C,,G,,C,]8 | [G,,,D,,G,,]8 | [C,,G,,C,]8 | [G,,,D,,G,,]8 |\n";
const std::string LONG_BAR_TUNE = TUNE_HEADER + "Q:1/4=120\nK:C\nc2 e2 g2 e2 | d2 B2 G4 c |\n";
// 16 beats at 105 a minute is a whole number of blocks but not of milliseconds.
const std::string ODD_TEMPO_TUNE = TUNE_HEADER + "Q:1/4=105\nK:C\nc8 | e8 | g8 | c'8 |\n";

class SoundGenerator : public ::testing::Test {
protected:
    struct Run {
        int status = -1;
        std::string errors;
    };

    // Writes `recipes` to a file, with the tunes beside it, and runs the generator on it into `out`;
    // `environment` is put before the command (e.g. "PATH=/some/dir").
    // `flags` go before the recipe file (e.g. "--music-quality 2").
    Run generate(const std::string& recipes, const fs::path& out, const std::string& environment = "",
                 const std::string& flags = "") {
        const fs::path recipe_file = temp.path() / "recipes.txt";
        const fs::path error_file = temp.path() / "errors.txt";
        std::ofstream(recipe_file) << recipes;
        std::ofstream(temp.path() / "tune.abc") << TUNE;
        std::ofstream(temp.path() / "long_bar.abc") << LONG_BAR_TUNE;
        std::ofstream(temp.path() / "odd_tempo.abc") << ODD_TEMPO_TUNE;
        const std::string command = environment + " /bin/bash '" + GENERATOR.string() + "' " + flags + " '" +
                                    recipe_file.string() + "' '" + out.string() + "' >/dev/null 2>'" +
                                    error_file.string() + "'";
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_bytes(error_file)};
    }

    testing_support::TempDir temp;
};

const std::string ONE_OF_EACH_KIND =
    "# one recipe of every kind\n"
    "beep  | sfx   | -3 | synth 0.2 sine 440 fade h 0.01 0.2 0.05\n"
    "chord | sfx   | -6 | channels 2 synth 0.3 pluck C5 pluck G5 delay 0 0.1 \\\n"
    "    remix -\n"
    "hiss_loop | loop | -9 | 0.1 | synth 1.1 pinknoise lowpass 3000\n"
    "hum_loop  | loop | -9 | 0 | synth 1.2 sine 200 lowpass 1000 trim 0.2\n"
    "yay   | voice | -3 | en-us+f4 90 150 | Yay! | pitch 300\n"
    "tune  | music | -8 | tune.abc \\\n"
    "    # comments may sit between continued lines\n"
    "    | reverb 20\n";

TEST_F(SoundGenerator, RendersEveryKindIntoMonoOggWithASortedManifest) {
    const fs::path out = temp.path() / "out";
    const Run run = generate(ONE_OF_EACH_KIND, out);
    ASSERT_EQ(run.status, 0) << run.errors;

    const Json manifest = Json::parse(read_bytes(out / "manifest.json"));
    std::vector<std::string> names;
    for (const auto& [name, length] : manifest.items()) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"beep.ogg", "chord.ogg", "hiss_loop.ogg", "hum_loop.ogg", "tune.ogg",
                                               "yay.ogg"}));

    // Lengths the recipes fix exactly: a crossfaded loop is its chain less the crossfade, a tune is its
    // notation's beats at its tempo however long its last notes ring.
    EXPECT_DOUBLE_EQ(manifest["beep.ogg"].get<double>(), 0.2);
    EXPECT_DOUBLE_EQ(manifest["hiss_loop.ogg"].get<double>(), 1.0);
    EXPECT_DOUBLE_EQ(manifest["hum_loop.ogg"].get<double>(), 1.0);
    EXPECT_DOUBLE_EQ(manifest["tune.ogg"].get<double>(), 9.6);
    EXPECT_GT(manifest["yay.ogg"].get<double>(), 0.1);
    EXPECT_LT(manifest["yay.ogg"].get<double>(), 1.5) << "the silence around the phrase is not trimmed";

    for (const auto& [name, length] : manifest.items()) {
        const auto info = testing_support::read_ogg_info(out / name);
        ASSERT_TRUE(info.has_value()) << name;
        EXPECT_EQ(info->channels, 1) << name;
        EXPECT_EQ(info->sample_rate, name == "tune.ogg" ? 44100u : 22050u) << name;
        EXPECT_NEAR(info->seconds, length.get<double>(), 0.0006) << name;
    }
    const auto tune = testing_support::decode_samples(out / "tune.ogg");
    EXPECT_GT(testing_support::rms_db(tune), -30.0) << "the tune is silent";
    EXPECT_LT(testing_support::seam_ratio(tune), 4.0) << "the tune jumps where it loops";
    EXPECT_LT(testing_support::seam_ratio(testing_support::decode_samples(out / "hum_loop.ogg")), 4.0);
}

TEST_F(SoundGenerator, RepeatsByteForByteAndDropsClipsWithoutRecipe) {
    const fs::path first = temp.path() / "first";
    const fs::path second = temp.path() / "second";
    fs::create_directories(second);
    std::ofstream(second / "removed_clip.ogg") << "left from an older recipe file";
    std::ofstream(second / "notes.txt") << "not a clip";

    ASSERT_EQ(generate(ONE_OF_EACH_KIND, first).status, 0);
    ASSERT_EQ(generate(ONE_OF_EACH_KIND, second).status, 0);

    for (const auto& entry : fs::directory_iterator(first)) {
        const auto name = entry.path().filename();
        EXPECT_EQ(read_bytes(entry.path()), read_bytes(second / name)) << name << " differs between two runs";
    }
    EXPECT_FALSE(fs::exists(second / "removed_clip.ogg"));
    EXPECT_TRUE(fs::exists(second / "notes.txt")) << "only clips are cleaned up";
}

TEST_F(SoundGenerator, MusicQualityMakesOnlyTheMusicSmallerAndItStillLoops) {
    const std::string recipes = "beep | sfx | -3 | synth 0.2 sine 440\ntune | music | -8 | tune.abc | reverb 20\n";
    const fs::path full = temp.path() / "full";
    const fs::path light = temp.path() / "light";
    ASSERT_EQ(generate(recipes, full).status, 0);
    const Run run = generate(recipes, light, "", "--music-quality 2");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(read_bytes(light / "beep.ogg"), read_bytes(full / "beep.ogg")) << "a clip changed with the music";
    EXPECT_EQ(read_bytes(light / "manifest.json"), read_bytes(full / "manifest.json"));
    EXPECT_LT(fs::file_size(light / "tune.ogg"), fs::file_size(full / "tune.ogg") * 3 / 4);
    const auto tune = testing_support::decode_samples(light / "tune.ogg");
    EXPECT_GT(testing_support::rms_db(tune), -30.0);
    EXPECT_LT(testing_support::seam_ratio(tune), 4.0) << "the lighter tune jumps where it loops";

    for (const char* bad : {"--music-quality 11", "--music-quality x", "--music-quality"}) {
        const Run refused = generate(recipes, temp.path() / "bad", "", bad);
        EXPECT_NE(refused.status, 0) << bad;
        EXPECT_NE(refused.errors.find("--music-quality needs a Vorbis quality from 0 to 10"), std::string::npos)
            << bad << ": " << refused.errors;
    }
}

TEST_F(SoundGenerator, BadRecipeFailsTheRunNamingIt) {
    struct Case {
        const char* recipes;
        std::string message;  // "FILE" stands for the recipe file's path
    };
    const Case cases[] = {
        {"good | sfx | -3 | synth 0.1 sine 440\nbroken | sfx | -3 | synth 0.1 sine 440 nosucheffect\n",
         "recipe 'broken' (FILE:2) failed: sox"},
        {"loud | sfx | -3 | synth 0.2 sine 440 gain 12\n", "recipe 'loud' (FILE:1) clips"},
        {"hum | loop | -3 | 0.5 | synth 0.6 sine 440\n", "too short for a 0.5 s crossfade"},
        {"tune | music | -3 | long_bar.abc | \n", "abc2midi complains about"},
        {"tune | music | -3 | odd_tempo.abc | \n", "not a whole number of milliseconds and of 64-sample blocks"},
        {"tune | music | -3 | missing.abc | \n", "tune file not found"},
        {"tune | music | -3 | ../tune.abc | \n", "'../tune.abc' is not an .abc file"},
        {"mute | voice | -3 | en-us 50 | Hello | \n", "must be 'VOICE PITCH SPEED'"},
        {"../escape | sfx | -3 | synth 0.1 sine 440\n", "'../escape' is not a clip name"},
        {"twice | sfx | -3 | synth 0.1 sine 440\ntwice | sfx | -3 | synth 0.2 sine 440\n",
         "FILE:2: recipe 'twice' is already defined on line 1"},
        {"odd | whistle | -3 | synth 0.1 sine 440\n", "unknown kind 'whistle'"},
        {"few | loop | -3 | synth 1 sine 440\n", "needs 5 fields"},
        {"hot | sfx | 3 | synth 0.1 sine 440\n", "peak '3' must be a level below 0 dB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recipes);
        const fs::path out = temp.path() / "out";
        fs::create_directories(out);
        std::ofstream(out / "manifest.json") << "{}";

        const Run run = generate(c.recipes, out);
        std::string message = c.message;
        if (const auto at = message.find("FILE"); at != std::string::npos)
            message.replace(at, 4, (temp.path() / "recipes.txt").string());
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.errors.find(message), std::string::npos) << run.errors;
        EXPECT_FALSE(fs::exists(out / "manifest.json")) << "a failed run leaves a manifest behind";
        EXPECT_FALSE(fs::exists(temp.path() / "escape.ogg"));
        fs::remove_all(out);
    }
}

TEST_F(SoundGenerator, MissingBuildToolFailsTheRunNamingIt) {
    const std::string recipes = "beep | sfx | -3 | synth 0.2 sine 440\n";
    const char* tools[] = {"sox",    "soxi", "espeak-ng", "abc2midi", "midistats", "fluidsynth",
                           "oggenc", "awk",  "xargs",     "grep",     "mktemp"};
    for (const char* missing : tools) {
        SCOPED_TRACE(missing);
        // A PATH of links to every tool but one, so the run sees exactly that one missing.
        const fs::path bin = temp.path() / "bin";
        fs::remove_all(bin);
        fs::create_directories(bin);
        for (const char* tool : tools) {
            if (std::string_view(tool) == missing) continue;
            const std::string where =
                "command -v " + std::string(tool) + " >'" + (temp.path() / "which.txt").string() + "'";
            ASSERT_EQ(std::system(where.c_str()), 0) << tool << " is not installed here";
            std::string target = testing_support::read_bytes(temp.path() / "which.txt");
            target.erase(target.find_last_not_of('\n') + 1);
            fs::create_symlink(target, bin / tool);
        }
        const Run run = generate(recipes, temp.path() / "out", "PATH='" + bin.string() + "'");
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.errors.find("'" + std::string(missing) + "' is not installed"), std::string::npos) << run.errors;
    }

    const Run run = generate(recipes, temp.path() / "out", "FANGWICK_SOUND_FONT=/nonexistent/font.sf2");
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.errors.find("sound font /nonexistent/font.sf2 is missing"), std::string::npos) << run.errors;
}

}  // namespace

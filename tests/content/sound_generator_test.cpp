// The sound generator run on small recipe files: what each recipe kind renders, that a run repeats
// byte for byte, and that a bad recipe fails the run with a message naming it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/temp_dir.h"
#include "content/sound_files.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using testing_support::read_bytes;

const fs::path GENERATOR = fs::path(FANGWICK_SOURCE_DIR) / "assets/sounds/generate";

class SoundGenerator : public ::testing::Test {
protected:
    struct Run {
        int status = -1;
        std::string errors;
    };

    // Writes `recipes` to a file and runs the generator on it into `out`.
    Run generate(const std::string& recipes, const fs::path& out) {
        const fs::path recipe_file = temp.path() / "recipes.txt";
        const fs::path error_file = temp.path() / "errors.txt";
        std::ofstream(recipe_file) << recipes;
        const std::string command = "'" + GENERATOR.string() + "' '" + recipe_file.string() + "' '" + out.string() +
                                    "' >/dev/null 2>'" + error_file.string() + "'";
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
    "tune  | tune  | -8 | 120 4 1.5 pluck 0.01 | C4,E4,G4@0 \\\n"
    "    # comments may sit between continued lines\n"
    "    E5@1*0.8 sine:G5@2 C6@3.5 | reverb 20\n";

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
    // beats at its tempo however long its last notes ring.
    EXPECT_DOUBLE_EQ(manifest["beep.ogg"].get<double>(), 0.2);
    EXPECT_DOUBLE_EQ(manifest["hiss_loop.ogg"].get<double>(), 1.0);
    EXPECT_DOUBLE_EQ(manifest["hum_loop.ogg"].get<double>(), 1.0);
    EXPECT_DOUBLE_EQ(manifest["tune.ogg"].get<double>(), 2.0);
    EXPECT_GT(manifest["yay.ogg"].get<double>(), 0.1);
    EXPECT_LT(manifest["yay.ogg"].get<double>(), 1.5) << "the silence around the phrase is not trimmed";

    for (const auto& [name, length] : manifest.items()) {
        const auto info = testing_support::read_ogg_info(out / name);
        ASSERT_TRUE(info.has_value()) << name;
        EXPECT_EQ(info->channels, 1) << name;
        EXPECT_EQ(info->sample_rate, name == "tune.ogg" ? 44100u : 22050u) << name;
        EXPECT_NEAR(info->seconds, length.get<double>(), 0.0006) << name;
    }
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
        {"tune | tune | -3 | 120 4 1 | C4@0 H4@1 | \n", "bad note \"H4@1\""},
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

}  // namespace

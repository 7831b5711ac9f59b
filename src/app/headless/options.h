#pragma once
// The command line of the game:
//   fangwick [--data-dir DIR] [--package DIR] [--seed N] [--lang CODE]          in a window
//   fangwick --headless [--data-dir DIR] [--package DIR] [--seed N] [--size WxH] [--safe-area T,R,B,L]
//            [--seconds S | --frames N]
//            [--script FILE] [--report FILE] [--autoplay N] [--procedure TEMPLATE=TEXT]...
//            [--draw-list FILE]                                                  on the null backends
//   fangwick --help                                                              the usage, exit status 0
//   fangwick --screenshot FILE.png [--size WxH] [--safe-area T,R,B,L] [--scene NAME] [the headless flags but --report]
//                                                                                the last frame, offscreen
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/screen.h"

namespace app {

struct HeadlessOptions {
    static constexpr double FRAME_RATE = 60.0;
    static constexpr double DEFAULT_SECONDS = 10.0;

    enum class Mode { Window, Headless, Screenshot };
    static constexpr int MAX_SIDE = 8192;
    // The most patients an autoplay run takes, and the game time it allows each of them when no length
    // is given: the bot gives up on a patient after 600 s, and the walk and the reload take the rest.
    static constexpr int64_t MAX_AUTOPLAY = 100000;
    static constexpr double AUTOPLAY_SECONDS_PER_PATIENT = 700.0;
    // The key of a procedure that every patient gets.
    static constexpr const char* EVERY_PATIENT = "*";

    Mode mode = Mode::Window;
    bool headless = false;
    std::string screenshot_file;
    bool help = false;  // --help: print the usage and stop
    // --size: the screen of a headless run or a screenshot (a script's own screen wins over it).
    int width = 1280;
    int height = 720;
    // --safe-area: the screen's safe-area insets in pixels (a notched phone's, for tests and screenshots).
    engine::Screen::Insets safe_insets;
    // --scene, screenshots only: the scene loaded once the game has booted (empty: the game's own).
    std::string scene;
    std::string data_dir;  // empty: the environment's choice
    std::string package_dir;
    // --lang: the interface's language, one of UITexts::LANGUAGES; empty: the device's (see main).
    std::string language;
    // --seed. Headless runs and screenshots default to 1, so the same flags give the same run; a game in
    // a window or a page without the flag draws its seed from the system (see play_seed).
    uint64_t seed = 1;
    bool seed_given = false;
    std::optional<double> seconds;
    std::optional<int64_t> frames;
    std::string script_file;
    std::string report_file;
    // --draw-list, headless runs and screenshots: the last frame's draw list is written there as JSON.
    std::string draw_list_file;
    // --autoplay: the bot plays this many patients, then the run ends.
    std::optional<int64_t> autoplay;
    // --procedure TEMPLATE=TEXT, in the order given: a patient template's name (or EVERY_PATIENT) and the
    // procedure it gets in this run. Each key at most once, each text readable as a procedure.
    std::vector<std::pair<std::string, std::string>> procedures;

    // Frames to run at the fixed 60 Hz step: --frames, else --seconds (rounded to the nearest frame), else
    // for an autoplay run AUTOPLAY_SECONDS_PER_PATIENT per patient, else 10 seconds.
    int64_t frame_count() const;
    // The seed a played game runs with: --seed when given, else a fresh one from the system's randomness.
    uint64_t play_seed() const;
};

// The options, or nullopt with `error` naming the flag and what is wrong with it (unknown flags, missing or
// malformed values, a flag given twice, both lengths at once, --headless with --screenshot, flags that
// only a headless run or a screenshot takes given to the window (--autoplay and --procedure among them), a
// procedure for a template that does not exist or with a text that is not a procedure).
std::optional<HeadlessOptions> parse_options(const std::vector<std::string>& args, std::string& error);

constexpr const char* USAGE =
    "usage: fangwick [--data-dir DIR] [--package DIR] [--seed N] [--lang CODE]\n"
    "       fangwick --headless [--data-dir DIR] [--package DIR] [--seed N] [--size WxH] [--safe-area T,R,B,L]\n"
    "                [--seconds S | --frames N] [--script FILE] [--report FILE] [--autoplay N]\n"
    "                [--procedure TEMPLATE=TEXT]... [--draw-list FILE]\n"
    "       fangwick --screenshot FILE.png [--size WxH] [--safe-area T,R,B,L] [--scene NAME] [--data-dir DIR]\n"
    "                [--package DIR] [--seed N] [--seconds S | --frames N] [--script FILE] [--autoplay N]\n"
    "                [--procedure TEMPLATE=TEXT]... [--draw-list FILE]\n"
    "       fangwick --help\n"
    "--size is the screen in pixels (default 1280x720; a script's own screen wins over it); without --seed a\n"
    "game in a window picks a new set of animals each time, headless runs and screenshots use seed 1\n"
    "--safe-area T,R,B,L: pixels a notch or rounded corners cover at the top, right, bottom and left edges\n"
    "             (default 0,0,0,0); the controls stay inside, backdrops still fill the screen\n"
    "--lang CODE: the language of the texts for parents, one of en de fr es it pt nl pl tr sv (pt: Brazil);\n"
    "             by default the device's (LC_ALL, LC_MESSAGES, LANG), English when it has none of them\n"
    "exit status: 0 the run ended, 1 fatal error (a window that cannot open among them), 2 bad flags or\n"
    "             script, 3 the data folder is in use by another running game\n";

}  // namespace app

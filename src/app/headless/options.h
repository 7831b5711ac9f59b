#pragma once
// The command line of the game:
//   fangwick --headless [--data-dir DIR] [--package DIR] [--seed N] [--seconds S | --frames N]
//            [--script FILE] [--report FILE]
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct HeadlessOptions {
    static constexpr double FRAME_RATE = 60.0;
    static constexpr double DEFAULT_SECONDS = 10.0;

    bool headless = false;
    std::string data_dir;  // empty: the environment's choice
    std::string package_dir;
    uint64_t seed = 1;
    std::optional<double> seconds;
    std::optional<int64_t> frames;
    std::string script_file;
    std::string report_file;

    // Frames to run at the fixed 60 Hz step: --frames, else --seconds (rounded to the nearest frame), else
    // 10 seconds.
    int64_t frame_count() const;
};

// The options, or nullopt with `error` naming the flag and what is wrong with it (unknown flags, missing or
// malformed values, a flag given twice, both lengths at once, a run without --headless).
std::optional<HeadlessOptions> parse_options(const std::vector<std::string>& args, std::string& error);

constexpr const char* USAGE =
    "usage: fangwick --headless [--data-dir DIR] [--package DIR] [--seed N] [--seconds S | --frames N]\n"
    "                [--script FILE] [--report FILE]\n"
    "exit status: 0 the run ended, 1 fatal error, 2 bad flags or script,\n"
    "             3 the data folder is in use by another running game\n";

}  // namespace app

#include "app/headless/options.h"

#include <charconv>
#include <cmath>
#include <random>
#include <set>
#include <stdexcept>

#include "ui/ui_texts.h"
#include "world/game_system.h"

#include "engine/core/float_chars.h"

namespace app {

namespace {

bool parse_unsigned(const std::string& text, uint64_t& out) {
    if (text.empty() || text[0] == '-' || text[0] == '+') return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool parse_seconds(const std::string& text, double& out) {
    if (text.empty()) return false;
    const auto [end, ec] = engine::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out) && out >= 0.0;
}

// "WxH", each side a whole number from 1 to MAX_SIDE.
bool parse_size(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    uint64_t w = 0, h = 0;
    if (!parse_unsigned(text.substr(0, x), w) || !parse_unsigned(text.substr(x + 1), h)) return false;
    if (w < 1 || h < 1 || w > HeadlessOptions::MAX_SIDE || h > HeadlessOptions::MAX_SIDE) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// "T,R,B,L": four whole numbers of pixels from 0 to MAX_SIDE.
bool parse_insets(const std::string& text, engine::Screen::Insets& insets) {
    int* sides[] = {&insets.top, &insets.right, &insets.bottom, &insets.left};
    size_t from = 0;
    for (size_t i = 0; i < 4; ++i) {
        const size_t comma = i < 3 ? text.find(',', from) : text.size();
        if (comma == std::string::npos) return false;
        uint64_t n = 0;
        if (!parse_unsigned(text.substr(from, comma - from), n) || n > HeadlessOptions::MAX_SIDE) return false;
        *sides[i] = static_cast<int>(n);
        from = comma + 1;
    }
    return true;
}

bool known_template(const std::string& name) {
    if (name == HeadlessOptions::EVERY_PATIENT) return true;
    for (const Vesper::World::GameSystem::ProcedureEntry& entry : Vesper::World::GameSystem::procedures())
        if (entry.patient == name) return true;
    return false;
}

// TEMPLATE=TEXT: a known key, given once, and a text the procedure parser reads.
bool parse_procedure_flag(const std::string& value, HeadlessOptions& options, std::string& error) {
    const size_t equals = value.find('=');
    if (equals == std::string::npos) {
        error = "--procedure needs TEMPLATE=TEXT, not \"" + value + "\"";
        return false;
    }
    std::string key = value.substr(0, equals);
    std::string text = value.substr(equals + 1);
    if (!known_template(key)) {
        error = "--procedure: no patient template \"" + key + "\" (a name such as FoxBoyPatient, or *)";
        return false;
    }
    for (const auto& [given, unused] : options.procedures)
        if (given == key) {
            error = "--procedure for " + key + " is given twice";
            return false;
        }
    try {
        Vesper::World::GameSystem::parse_given_procedure(text);
    } catch (const std::invalid_argument& e) {
        error = "--procedure for " + key + ": " + e.what();
        return false;
    }
    options.procedures.emplace_back(std::move(key), std::move(text));
    return true;
}

}  // namespace

uint64_t HeadlessOptions::play_seed() const {
    if (seed_given) return seed;
    std::random_device system;
    return (static_cast<uint64_t>(system()) << 32) ^ system();
}

int64_t HeadlessOptions::frame_count() const {
    if (frames) return *frames;
    if (!seconds && autoplay)
        return static_cast<int64_t>(
            std::llround(static_cast<double>(*autoplay) * AUTOPLAY_SECONDS_PER_PATIENT * FRAME_RATE));
    return static_cast<int64_t>(std::llround(seconds.value_or(DEFAULT_SECONDS) * FRAME_RATE));
}

std::optional<HeadlessOptions> parse_options(const std::vector<std::string>& args, std::string& error) {
    HeadlessOptions options;
    std::set<std::string> seen;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (!seen.insert(flag).second && flag != "--procedure") {
            error = flag + " is given twice";
            return std::nullopt;
        }
        if (flag == "--headless") {
            options.headless = true;
            continue;
        }
        if (flag == "--help") {
            options.help = true;
            continue;
        }
        static const std::set<std::string> with_value{
            "--data-dir",   "--package",  "--seed",      "--seconds", "--frames",    "--script", "--report",   "--size",
            "--screenshot", "--autoplay", "--procedure", "--scene",   "--draw-list", "--lang",   "--safe-area"};
        if (!with_value.contains(flag)) {
            error = "unknown flag " + flag;
            return std::nullopt;
        }
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            error = flag + " needs a value";
            return std::nullopt;
        }
        const std::string& value = args[++i];
        if (flag == "--data-dir") {
            options.data_dir = value;
        } else if (flag == "--package") {
            options.package_dir = value;
        } else if (flag == "--script") {
            options.script_file = value;
        } else if (flag == "--report") {
            options.report_file = value;
        } else if (flag == "--draw-list") {
            options.draw_list_file = value;
        } else if (flag == "--screenshot") {
            options.screenshot_file = value;
        } else if (flag == "--lang") {
            if (!Vesper::World::UITexts::is_language(value)) {
                error = "--lang needs one of en de fr es it pt nl pl tr sv, not \"" + value + "\"";
                return std::nullopt;
            }
            options.language = value;
        } else if (flag == "--scene") {
            options.scene = value;
        } else if (flag == "--size") {
            if (!parse_size(value, options.width, options.height)) {
                error = "--size needs WIDTHxHEIGHT in pixels (1 to " + std::to_string(HeadlessOptions::MAX_SIDE) +
                        "), not \"" + value + "\"";
                return std::nullopt;
            }
        } else if (flag == "--safe-area") {
            if (!parse_insets(value, options.safe_insets)) {
                error = "--safe-area needs TOP,RIGHT,BOTTOM,LEFT in pixels (0 to " +
                        std::to_string(HeadlessOptions::MAX_SIDE) + "), not \"" + value + "\"";
                return std::nullopt;
            }
        } else if (flag == "--procedure") {
            if (!parse_procedure_flag(value, options, error)) return std::nullopt;
        } else if (flag == "--autoplay") {
            uint64_t n = 0;
            if (!parse_unsigned(value, n) || n < 1 || n > static_cast<uint64_t>(HeadlessOptions::MAX_AUTOPLAY)) {
                error = "--autoplay needs a number of patients from 1 to " +
                        std::to_string(HeadlessOptions::MAX_AUTOPLAY) + ", not \"" + value + "\"";
                return std::nullopt;
            }
            options.autoplay = static_cast<int64_t>(n);
        } else if (flag == "--seed") {
            if (!parse_unsigned(value, options.seed)) {
                error = "--seed needs a whole number >= 0, not \"" + value + "\"";
                return std::nullopt;
            }
            options.seed_given = true;
        } else if (flag == "--frames") {
            uint64_t n = 0;
            if (!parse_unsigned(value, n) || n > static_cast<uint64_t>(INT32_MAX)) {
                error = "--frames needs a whole number of frames, not \"" + value + "\"";
                return std::nullopt;
            }
            options.frames = static_cast<int64_t>(n);
        } else if (flag == "--seconds") {
            double s = 0.0;
            if (!parse_seconds(value, s) || s * HeadlessOptions::FRAME_RATE > INT32_MAX) {
                error = "--seconds needs a number of seconds >= 0, not \"" + value + "\"";
                return std::nullopt;
            }
            options.seconds = s;
        }
    }
    if (options.seconds && options.frames) {
        error = "--seconds and --frames cannot be given together";
        return std::nullopt;
    }
    const bool screenshot = seen.contains("--screenshot");
    if (options.headless && screenshot) {
        error = "--headless and --screenshot cannot be given together";
        return std::nullopt;
    }
    if (screenshot && seen.contains("--report")) {
        error = "--report is for --headless runs";
        return std::nullopt;
    }
    if (!screenshot && seen.contains("--scene")) {
        error = "--scene is for --screenshot";
        return std::nullopt;
    }
    if (!options.headless && !screenshot) {
        for (const char* only : {"--size", "--safe-area", "--seconds", "--frames", "--script", "--report", "--autoplay",
                                 "--procedure", "--draw-list"})
            if (seen.contains(only)) {
                error = std::string(only) + " needs --headless or --screenshot";
                return std::nullopt;
            }
    }
    options.mode = options.headless ? HeadlessOptions::Mode::Headless
                   : screenshot     ? HeadlessOptions::Mode::Screenshot
                                    : HeadlessOptions::Mode::Window;
    return options;
}

}  // namespace app

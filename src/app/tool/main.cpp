// fangwick-tool: the content tool.
//   fangwick-tool hash NAME...                                  name, tab, name hash (decimal)
//   fangwick-tool db build SRC_DIR OUT_DIR [--app-version V]    SQLite files from text sources
//   fangwick-tool db dump FILE                                  every table of a file in source form
//   fangwick-tool level check FILE | --help                     a level's problems, one line each
//   fangwick-tool procedure TEXT                                a procedure text's steps as JSON
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/tool/level_check.h"
#include "content/scenes/game_content.h"
#include "engine/context/engine_context.h"
#include "engine/core/record.h"
#include "framework/commands/scall_patterns.h"
#include "framework/store/db_builder.h"
#include "presentation/utils/cu.h"
#include "world/game_context.h"
#include "world/game_system.h"

namespace {

constexpr const char* USAGE =
    "usage: fangwick-tool hash NAME...\n"
    "       fangwick-tool db build SRC_DIR OUT_DIR [--app-version V]\n"
    "       fangwick-tool db dump FILE\n"
    "       fangwick-tool level check FILE    (level check --help: what it checks, the level limits)\n"
    "       fangwick-tool procedure TEXT      (the steps of a procedure text, as JSON)\n";

int usage() {
    std::cerr << USAGE;
    return 2;
}

bool wants_help(const std::vector<std::string>& args) {
    return args.size() == 1 && (args[0] == "--help" || args[0] == "-h");
}

int hash(const std::vector<std::string>& names) {
    if (names.empty()) return usage();
    for (const std::string& name : names) std::cout << name << '\t' << CU::hash(name) << '\n';
    return 0;
}

int db_build(std::vector<std::string> args) {
    std::optional<std::string> app_version;
    std::vector<std::string> paths;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--app-version") {
            if (i + 1 >= args.size()) return usage();
            app_version = args[++i];
        } else {
            paths.push_back(args[i]);
        }
    }
    if (paths.size() != 2) return usage();
    for (const auto& file : Vesper::build_databases(paths[0], paths[1], app_version))
        std::cout << "built " << file.string() << '\n';
    return 0;
}

int db_dump(const std::vector<std::string>& args) {
    if (args.size() != 1) return usage();
    // Stored text is outside bytes: invalid UTF-8 is shown replaced, not a failure of the whole dump.
    std::cout << Vesper::dump_database(args[0]).dump(4, ' ', false, engine::Json::error_handler_t::replace) << '\n';
    return 0;
}

// Prints each problem of the level on its own line; exit status 1 when there is any.
int level_check(const std::vector<std::string>& args) {
    if (wants_help(args)) {
        std::cout << fangwick_tool::level_check_help();
        return 0;
    }
    if (args.size() != 1) return usage();
    // The check looks up commands and templates as the game registers them.
    engine::EngineContext engine_context;
    Vesper::World::GameContext game_context;
    content::register_game_content();
    Vesper::SCallPatterns::initialize();
    const std::vector<std::string> problems = fangwick_tool::check_level(args[0]);
    for (const std::string& line : problems) std::cout << line << '\n';
    if (problems.empty()) std::cout << args[0] << ": ok\n";
    return problems.empty() ? 0 : 1;
}

// Prints the steps the treatment would walk through for TEXT; a text the game cannot read: exit status 2.
int procedure(const std::vector<std::string>& args) {
    if (args.size() != 1) return usage();
    try {
        const Vesper::World::TreatmentSequenceData steps = Vesper::World::GameSystem::parse_given_procedure(args[0]);
        std::cout << engine::record_to_json(steps, false) << '\n';
        return 0;
    } catch (const std::invalid_argument& e) {
        std::cerr << "fangwick-tool: bad procedure: " << e.what() << '\n';
        return 2;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (!args.empty() && args[0] == "hash") return hash({args.begin() + 1, args.end()});
        if (args.size() >= 2 && args[0] == "db" && args[1] == "build") return db_build({args.begin() + 2, args.end()});
        if (args.size() >= 2 && args[0] == "db" && args[1] == "dump") return db_dump({args.begin() + 2, args.end()});
        if (args.size() >= 2 && args[0] == "level" && args[1] == "check")
            return level_check({args.begin() + 2, args.end()});
        if (!args.empty() && args[0] == "procedure") return procedure({args.begin() + 1, args.end()});
    } catch (const std::exception& e) {
        std::cerr << "fangwick-tool: " << e.what() << '\n';
        return 1;
    }
    return usage();
}

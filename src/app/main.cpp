// fangwick: the game. This build runs it headless on the null backends:
//   fangwick --headless [--data-dir DIR] [--package DIR] [--seed N] [--seconds S | --frames N]
//            [--script FILE] [--report FILE]
// Exit statuses as the usage text gives them.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/boot/data_folder.h"
#include "app/headless/headless_game.h"
#include "app/headless/options.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    std::optional<app::HeadlessOptions> options = app::parse_options(args, error);
    if (!options) {
        std::cerr << "fangwick: " << error << '\n' << app::USAGE;
        return 2;
    }
    try {
        app::HeadlessGame game(*options);
        if (!game.prepare(error)) {
            std::cerr << "fangwick: " << error << '\n';
            return 2;
        }
        game.run();
        if (!game.write_report(error)) {
            std::cerr << "fangwick: fatal error: cannot write the report: " << error << '\n';
            return 1;
        }
    } catch (const app::DataFolderInUse& e) {
        std::cerr << "fangwick: " << e.what() << '\n';
        return 3;
    } catch (const std::exception& e) {
        std::cerr << "fangwick: fatal error: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

// The include check as CI runs it, over small source trees of its own and over the real one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/process.h"
#include "common/temp_dir.h"

namespace {

const std::string SCRIPT = std::string(FANGWICK_SOURCE_DIR) + "/scripts/check-layers";

struct SourceFile {
    const char* path;  // under src/
    const char* text;
};

testing_support::ProcessRun check(const testing_support::TempDir& root, const std::vector<SourceFile>& files) {
    const std::filesystem::path src = root.path() / "src";
    for (const char* layer : {"engine", "backends", "framework", "world", "ui", "content", "app"})
        std::filesystem::create_directories(src / layer);
    for (const SourceFile& f : files) {
        std::filesystem::create_directories((src / f.path).parent_path());
        std::ofstream(src / f.path) << f.text;
    }
    return testing_support::run_process(SCRIPT + " " + src.string());
}

TEST(CheckLayersTest, EachBrokenIncludeIsNamedWithItsFileLineAndRule) {
    struct Case {
        SourceFile file;
        const char* expected;  // nullptr: the tree passes
    };
    const Case cases[] = {
        {{"engine/core/log.h", "#pragma once\n#include <string>\n#include \"engine/core/clock.h\"\n"}, nullptr},
        {{"engine/core/log.cpp", "#include \"engine/core/log.h\"\n\n#include \"framework/ids/xxhash.h\"\n"},
         "src/engine/core/log.cpp:3: engine/ may include only engine/, not framework/ (\"framework/ids/xxhash.h\")"},
        {{"engine/audio/mixer.cpp", "  #  include \"backends/null/mixer.h\" // spaced\n"},
         "src/engine/audio/mixer.cpp:1: engine/ may include only engine/, not backends/"},
        {{"backends/sdl/window.cpp",
          "#include <SDL.h>\n#include \"engine/platform/screen.h\"\n"
          "#include \"backends/sdl/window.h\"\n"},
         nullptr},
        {{"backends/null/mixer.cpp", "#include \"world/s.h\"\n"},
         "src/backends/null/mixer.cpp:1: backends/ may include only engine/, backends/, not world/"},
        {{"framework/core/saux.h", "#include \"engine/core/record.h\"\n#include \"framework/ids/xxhash.h\"\n"},
         nullptr},
        {{"framework/core/saux.h", "#include \"../../world/s.h\"\n"},
         "src/framework/core/saux.h:1: framework/ may include only engine/, framework/, not world/"},
        {{"framework/core/saux.h", "// #include \"world/s.h\" is not a line of code here\n"}, nullptr},
        {{"world/s.h", "#include \"ui/ui_system.h\"\n#include \"framework/core/saux.h\"\n"}, nullptr},
        {{"app/main.cpp", "#include \"backends/null/mixer.h\"\n#include \"content/scenes/game.h\"\n"}, nullptr},
        {{"app/window/window.cpp", "#include <SDL.h>\n"},
         "src/app/window/window.cpp:1: only backends/sdl/ may include SDL or Emscripten headers, not app/ (\"SDL.h\")"},
        {{"engine/render/draw.cpp", "#include \"SDL2/SDL_render.h\"\n"},
         "src/engine/render/draw.cpp:1: only backends/sdl/ may include SDL or Emscripten headers, not engine/"},
        {{"backends/sdl/audio.cpp", "#include <SDL2/SDL_mixer.h>\n#include <SDL_ttf.h>\n"}, nullptr},
        {{"app/web/page.cpp", "#include <emscripten/html5.h>\n"},
         "src/app/web/page.cpp:1: only backends/sdl/ may include SDL or Emscripten headers, not app/"},
        {{"backends/sdl/sdl_web.cpp", "#include <emscripten.h>\n"}, nullptr},
        // src/ is an include folder: an angle-bracket include of a layer is the same include.
        {{"framework/core/saux.h", "#include <world/runtime_data.h>\n"},
         "src/framework/core/saux.h:1: framework/ may include only engine/, framework/, not world/ "
         "(<world/runtime_data.h>)"},
        {{"engine/core/log.cpp", "#include <vector>\n#include <nlohmann/json.hpp>\n#include <engine/core/log.h>\n"},
         nullptr},
        // The framework names nothing of the game, but for its typed slots.
        {{"framework/chains/chain.cpp", "void f() { Vesper::World::S::go(); }\n"},
         "src/framework/chains/chain.cpp:1: framework/ may not name the game"},
        {{"framework/chains/chain.cpp", "// World::S runs it\nint n = World::LIMIT;  // World:: too\n"},
         "src/framework/chains/chain.cpp:2: framework/ may not name the game"},
        {{"framework/chains/chain.cpp", "// Vesper::World calls this through GameWorld::CONTEXT_ID\n"}, nullptr},
        {{"framework/registry/sfog.h",
          "namespace Vesper::World {\nstruct RuntimeData;\n}  // namespace Vesper::World\n"
          "SingleSlot<World::RuntimeData>& f(std::shared_ptr<World::PlayerData>);\n"
          "MapSlot<std::shared_ptr<World::Events>> g();\n"},
         nullptr},
        {{"framework/registry/sfog.cpp", "void f() { World::S::go(); }\n"},
         "src/framework/registry/sfog.cpp:1: framework/ names the game only in its typed slots"},
        {{"world/s.cpp", "void f() { World::S::go(); }\n"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.path + std::string(": ") + c.file.text);
        const testing_support::TempDir root;
        const testing_support::ProcessRun run = check(root, {c.file});
        if (c.expected) {
            EXPECT_EQ(run.status, 1);
            EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
        } else {
            EXPECT_EQ(run.status, 0) << run.output;
        }
    }
}

TEST(CheckLayersTest, EveryBrokenIncludeOfATreeIsReported) {
    const testing_support::TempDir root;
    const testing_support::ProcessRun run =
        check(root, {{"engine/a.h", "#include \"world/b.h\"\n"}, {"framework/c.h", "#include \"ui/d.h\"\n"}});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("src/engine/a.h:1:"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("src/framework/c.h:1:"), std::string::npos) << run.output;
}

TEST(CheckLayersTest, TheGamesOwnSourcesKeepToTheirLayers) {
    const testing_support::ProcessRun run = testing_support::run_process(SCRIPT);
    EXPECT_EQ(run.status, 0) << run.output;
}

}  // namespace

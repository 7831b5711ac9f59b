#include "app/launch/window_module.h"

#include <dlfcn.h>

#include <system_error>

#include "engine/resources/package.h"

namespace app {

std::filesystem::path window_module_path(const std::filesystem::path& executable_dir) {
    std::filesystem::path beside = executable_dir / WINDOW_MODULE_FILE;
    std::error_code ec;
    if (std::filesystem::exists(beside, ec) || executable_dir.filename() != "bin") return beside;
    const std::filesystem::path installed = executable_dir.parent_path() / "lib" / "fangwick" / WINDOW_MODULE_FILE;
    return std::filesystem::exists(installed, ec) ? installed : beside;
}

int run_window_module(const HeadlessOptions& options, std::string& message) {
    const std::filesystem::path file = window_module_path(engine::executable_dir());
    // Kept open to the end of the process: the game's objects and threads may outlive this call.
    void* module = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* why = ::dlerror();
        message = "fatal error: cannot open the window module " + file.string() + ": " + (why ? why : "unknown");
        return 1;
    }
    using Entry = int (*)(const HeadlessOptions&, std::string&);
    const auto entry = reinterpret_cast<Entry>(::dlsym(module, "fangwick_window_main"));
    if (!entry) {
        message = "fatal error: " + file.string() + " has no fangwick_window_main";
        return 1;
    }
    return entry(options, message);
}

}  // namespace app

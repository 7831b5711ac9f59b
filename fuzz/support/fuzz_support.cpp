#include "support/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/log.h"

namespace fuzz_support {

void silence_logs() {
    engine::log::set_sink([](engine::log::Level, std::string_view) {});
}

const std::filesystem::path& scratch_dir() {
    static const std::filesystem::path dir = [] {
        std::error_code ec;
        const std::filesystem::path shm = "/dev/shm";
        const std::filesystem::path base =
            std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path();
        std::filesystem::path made = base / ("fangwick-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(made, ec);
        if (ec) fail("cannot make the scratch folder " + made.string() + ": " + ec.message());
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(scratch_dir(), ignored);
        });
        return made;
    }();
    return dir;
}

void write_file(const std::filesystem::path& file, const uint8_t* data, size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    if (!out) fail("cannot write " + file.string());
}

void fail(std::string_view what) {
    std::fprintf(stderr, "fuzz harness: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

}  // namespace fuzz_support

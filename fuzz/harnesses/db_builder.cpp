// The database builder on any source bytes, as `fangwick-tool db build` reads them: once as a table file
// (an array of rows; named "meta", so the version stamp of the migration record runs too) and once as the
// one row file of a table folder. A source it cannot use is refused with DbBuildError, the type the tool
// reports; a file it built must dump back.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "framework/store/db_builder.h"
#include "support/fuzz_support.h"

namespace {

namespace fs = std::filesystem;

void build(const fs::path& database_dir, const fs::path& source, const uint8_t* data, size_t size) {
    std::error_code ec;
    fs::remove_all(database_dir, ec);
    fs::create_directories(source.parent_path(), ec);
    if (ec) fuzz_support::fail("cannot make " + source.parent_path().string());
    fuzz_support::write_file(source, data, size);
    const fs::path out = fuzz_support::scratch_dir() / "built";
    try {
        Vesper::build_database(database_dir, out, "1.2.3");
    } catch (const Vesper::DbBuildError&) {
        return;
    }
    try {
        Vesper::dump_database(out);
    } catch (const Vesper::DbBuildError& e) {
        fuzz_support::fail(std::string("a built file does not dump: ") + e.what());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path dir = fuzz_support::scratch_dir() / "game_world";
    build(dir, dir / "meta.json", data, size);
    build(dir, dir / "levels" / "row.json", data, size);
    return 0;
}

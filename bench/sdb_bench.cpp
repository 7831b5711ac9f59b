// SDB.serialize_json against a hand-written prepared INSERT OR REPLACE on the same kind of file with the
// same pragmas (WAL, synchronous=FULL). Set FANGWICK_BENCH_DIR to choose the file system (default: /tmp).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/resources/data_dir.h"
#include "engine/resources/package.h"
#include "framework/store/db_builder.h"
#include "framework/store/sdb.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t ROWS = 64;

// A 200-byte record.
const std::string& record() {
    static const std::string text = [] {
        std::string r = "{\n    \"session_number\": 12,\n    \"name\": \"";
        const std::string tail = "\",\n    \"music_off\": false\n}";
        r += std::string(200 - r.size() - tail.size(), 'x') + tail;
        return r;
    }();
    return text;
}

// A fresh folder with a packaged state database (one empty table "state").
class BenchFolder {
public:
    BenchFolder() {
        const char* base = std::getenv("FANGWICK_BENCH_DIR");
        std::string pattern = (fs::path(base ? base : fs::temp_directory_path().c_str()) / "fangwick-bench-XXXXXX");
        if (!mkdtemp(pattern.data())) std::abort();
        _root = pattern;
        fs::create_directories(_root / "src" / "bench_state");
        std::ofstream(_root / "src" / "bench_state" / "state.json") << "[]";
        Vesper::build_databases(_root / "src", _root / "package" / "assets");
        engine::set_data_dir(_root / "data");
        engine::package().set_dir(_root / "package");
    }
    ~BenchFolder() {
        engine::set_data_dir({});
        engine::package().set_dir({});
        fs::remove_all(_root);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    fs::path packaged() const { return _root / "package" / "assets" / "bench_state"; }
    fs::path scratch(const char* name) const { return _root / name; }

private:
    fs::path _root;
};

void BM_SdbSerializeJson(benchmark::State& state) {
    auto quiet = engine::log::set_sink(nullptr);
    BenchFolder folder;
    Vesper::SDB db;
    db.connect("bench_state", false, false);
    uint32_t id = 0;
    for (auto _ : state) db.serialize_json("state", 2147483648u + id++ % ROWS, record());
    state.SetItemsProcessed(state.iterations());
    engine::log::set_sink(std::move(quiet));
}

void BM_RawSqliteInsertOrReplace(benchmark::State& state) {
    BenchFolder folder;
    const fs::path file = folder.scratch("raw_state");
    fs::copy_file(folder.packaged(), file);
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO state (id, json) VALUES(?1, ?2);", -1, &insert, nullptr);
    uint32_t id = 0;
    for (auto _ : state) {
        sqlite3_bind_int64(insert, 1, 2147483648LL + id++ % ROWS);
        sqlite3_bind_text(insert, 2, record().data(), static_cast<int>(record().size()), SQLITE_STATIC);
        if (sqlite3_step(insert) != SQLITE_DONE) state.SkipWithError("insert failed");
        sqlite3_reset(insert);
    }
    state.SetItemsProcessed(state.iterations());
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

}  // namespace

BENCHMARK(BM_SdbSerializeJson)->MinTime(2.0);
BENCHMARK(BM_RawSqliteInsertOrReplace)->MinTime(2.0);

#pragma once
// A temporary package and data folder for record-store tests, with databases built from JSON sources.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/game_fixture.h"
#include "common/temp_dir.h"
#include "engine/resources/data_dir.h"
#include "engine/resources/package.h"
#include "framework/store/db_builder.h"

namespace testing_support {

class StoreTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        install_folders();
    }
    void restart() override {
        GameTest::restart();
        install_folders();
    }
    void install_folders() const {
        engine::set_data_dir(data_dir());
        engine::package().set_dir(_root.path() / "package");
    }

    std::filesystem::path data_dir() const { return _root.path() / "data"; }
    std::filesystem::path sources() const { return _root.path() / "sources"; }
    std::filesystem::path packaged(const std::string& db) const { return _root.path() / "package" / "assets" / db; }
    std::filesystem::path installed(const std::string& db) const { return data_dir() / db; }

    // Writes sources/<db>/<table>.json with `rows` (a JSON array text).
    void write_table(const std::string& db, const std::string& table, const std::string& rows) const {
        const auto dir = sources() / db;
        std::filesystem::create_directories(dir);
        std::ofstream(dir / (table + ".json")) << rows;
    }
    // Builds sources/<db> into `out` (the package's assets/<db> unless given).
    void build(const std::string& db, std::filesystem::path out = {}) const {
        if (out.empty()) out = packaged(db);
        std::filesystem::create_directories(out.parent_path());
        Vesper::build_database(sources() / db, out);
    }
    // A database with tables meta (migration record), data and state (empty), packaged as `db`.
    void package_db(const std::string& db, const std::string& marker = "packaged") const {
        write_table(db, "meta", R"([{"id": 1443428288, "json": {"version": "0.0.1", "migrate": true}}])");
        write_table(db, "data", R"([{"id": 1, "json": {"name": ")" + marker + R"("}}])");
        write_table(db, "state", "[]");
        build(db);
    }

private:
    TempDir _root;
};

}  // namespace testing_support

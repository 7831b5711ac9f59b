#include <nlohmann/json.hpp>

#include "framework/store/db_builder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "common/temp_dir.h"
#include "presentation/utils/cu.h"

using engine::Json;
using Vesper::build_databases;
using Vesper::DbBuildError;
using Vesper::dump_database;

namespace {

class DbBuilderTest : public ::testing::Test {
protected:
    void put(const std::string& relative, const std::string& text) const {
        const auto path = src() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    std::filesystem::path src() const { return _dir.path() / "src"; }
    std::filesystem::path out() const { return _dir.path() / "out"; }
    testing_support::TempDir _dir;
};

TEST_F(DbBuilderTest, SourcesBuildWithNameHashesAndDumpBackInTheSameForm) {
    put("game_world/meta.json", R"([{"id": 1443428288, "json": {"version": "0.0.0", "migrate": true}}])");
    put("game_world/data.json", R"([{"id": "SLevelIdList", "json": {"items": ["level_1", 7]}}])");
    put("game_world/levels/level_1.json", R"({"id": "level_1", "json": {
        "id": "level_1", "title": "level_1", "regions": [{"region_id": "hall", "tween_hash": "pop", "n": 1.5}],
        "regionJson": {"camera_id": "cv_office_distant", "zoom": 2}, "plainJson": "{\"kept\": 1}"}})");
    put("game_world/notes.md", "not a table");
    put("game_world_state/state.json", "[]");
    put("vesper/session/VesperSession.json", R"({"id": "VesperSession", "json": null})");

    const auto files = build_databases(src(), out(), "1.10");
    EXPECT_EQ(files,
              (std::vector<std::filesystem::path>{out() / "game_world", out() / "game_world_state", out() / "vesper"}));
    const uint32_t level = CU::hash("level_1");
    const Json expected = Json::parse(R"({
        "data": [{"id": 2464405030, "json": {"items": [)" +
                                      std::to_string(level) + R"(, 7]}}],
        "levels": [{"id": )" + std::to_string(level) +
                                      R"(, "json": {
            "id": )" + std::to_string(level) +
                                      R"(, "title": "level_1",
            "regions": [{"region_id": )" +
                                      std::to_string(CU::hash("hall")) + R"(, "tween_hash": )" +
                                      std::to_string(CU::hash("pop")) + R"(, "n": 1.5}],
            "regionJson": "{\"camera_id\":)" +
                                      std::to_string(CU::hash("cv_office_distant")) +
                                      R"(,\"zoom\":2}",
            "plainJson": "{\"kept\": 1}"}}],
        "meta": [{"id": 1443428288, "json": {"version": "1.10", "migrate": true}}]})");
    const Json dumped = dump_database(out() / "game_world");
    EXPECT_EQ(dumped, expected) << dumped.dump(2);
    EXPECT_EQ(dump_database(out() / "game_world_state"), Json::parse(R"({"state": []})"));
    EXPECT_EQ(dump_database(out() / "vesper"), Json::parse(R"({"session": [{"id": 2446583752, "json": null}]})"));

    // The stored text is the game's record JSON, and the dump is itself a source that rebuilds the same tables.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((out() / "game_world").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT json FROM meta;", -1, &statement, nullptr);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                 "{\n    \"version\": \"1.10\",\n    \"migrate\": true\n}");
    sqlite3_finalize(statement);
    sqlite3_close(db);

    std::filesystem::create_directories(_dir.path() / "rebuilt" / "game_world");
    for (const auto& [table, rows] : dumped.items())
        std::ofstream(_dir.path() / "rebuilt" / "game_world" / (table + ".json")) << rows.dump(4);
    build_databases(_dir.path() / "rebuilt", _dir.path() / "rebuilt_out");
    EXPECT_EQ(dump_database(_dir.path() / "rebuilt_out" / "game_world"), dumped);
}

TEST_F(DbBuilderTest, RecordTextIsIndentedByFourSpacesInTheOrderWritten) {
    const Json stored = Vesper::resolve_names(Json::parse(R"({"b": 1, "a": {"id": "x"}})"), "here");
    EXPECT_EQ(stored.dump(4),
              "{\n    \"b\": 1,\n    \"a\": {\n        \"id\": " + std::to_string(CU::hash("x")) + "\n    }\n}");
}

TEST_F(DbBuilderTest, ErrorsNameTheFileTheRowAndTheMember) {
    struct Case {
        const char* file;
        const char* content;
        std::vector<std::string> fragments;
    };
    const Case cases[] = {
        {"db/t.json", R"([{"id": 1, "json": {}}, {"json": {}}])", {"t.json", "row 2", "member \"id\"", "missing"}},
        {"db/t.json", R"([{"id": -1, "json": {}}])", {"t.json", "row 1", "member \"id\""}},
        {"db/t.json", R"([{"id": 4294967296, "json": {}}])", {"t.json", "row 1", "member \"id\""}},
        {"db/t.json",
         R"([{"id": "a", "json": {}}, {"id": "a", "json": {}}])",
         {"t.json", "row 2", "already used", "row 1"}},
        {"db/t.json",
         R"([{"id": 1, "json": {"blocks": [{"prefab_id": ""}]}}])",
         {"t.json", "row 1", "member \"blocks[0].prefab_id\"", "empty name"}},
        {"db/t.json", R"([{"id": 1, "json": {"regionJson": 5}}])", {"t.json", "row 1", "member \"regionJson\""}},
        {"db/t.json", R"([{"id": 1, "jsn": {}}])", {"t.json", "row 1", "member \"jsn\""}},
        {"db/t.json", R"([{"id": 1, "json": 5}])", {"t.json", "row 1", "member \"json\""}},
        {"db/t.json", R"({"id": 1})", {"t.json", "array of rows"}},
        {"db/t.json", R"([{"id": 1,)", {"t.json", "parse error"}},
        {"db/t.json", "[{\"id\": 1,\n  \"json\": {\"f\": 1e309}}]", {"t.json", "line 2, column 17", "1e309"}},
        {"db/t/r.json", R"({"id": 1, "json": {"items": ["ok", ""]}})", {"r.json", "member \"items[1]\""}},
        {"db/bad-name.json", "[]", {"bad-name.json", "not a plain identifier"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        std::filesystem::remove_all(src());
        put(c.file, c.content);
        try {
            build_databases(src(), out());
            ADD_FAILURE() << "the build must fail";
        } catch (const DbBuildError& e) {
            for (const std::string& fragment : c.fragments)
                EXPECT_NE(std::string(e.what()).find(fragment), std::string::npos)
                    << e.what() << "\nlacks: " << fragment;
        }
        EXPECT_FALSE(std::filesystem::exists(out() / "db"));
    }
    std::filesystem::remove_all(src());
    put("db/t.json", "[]");
    put("db/t/r.json", R"({"id": 1, "json": {}})");
    EXPECT_THROW(build_databases(src(), out()), DbBuildError);
    EXPECT_THROW(dump_database(out() / "missing"), DbBuildError);
}

TEST_F(DbBuilderTest, AFailedBuildKeepsThePreviousFile) {
    put("db/t.json", R"([{"id": 1, "json": {"v": 1}}])");
    build_databases(src(), out());
    put("db/t.json", R"([{"id": 1, "json": {"v": 2}}, {"id": "", "json": {}}])");
    EXPECT_THROW(build_databases(src(), out()), DbBuildError);
    EXPECT_EQ(dump_database(out() / "db")["t"][0]["json"]["v"], 1);
}

}  // namespace

#include "framework/store/sdb.h"
#include "engine/core/record_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/atomic_file.h"
#include "engine/core/log.h"
#include "framework/store/sdb_migration_info.h"
#include "store_fixture.h"

using Vesper::SDB;
using Vesper::SDBError;
using Vesper::SDBMigrationInfo;

namespace {

struct Marker {
    std::string name = "default";
    int count = 7;
    static constexpr auto fields() {
        return std::tuple{engine::field("name", &Marker::name), engine::field("count", &Marker::count)};
    }
};

std::vector<std::string> texts(const engine::log::Capture& capture) {
    std::vector<std::string> out;
    for (const auto& line : capture.lines()) out.push_back(line.text);
    return out;
}

int64_t count_rows(SDB& db, const std::string& table) {
    auto reader = db.get_reader("SELECT count(*) FROM " + table + ";");
    EXPECT_TRUE(reader && reader->read());
    return reader->get_int64(0);
}

std::string file_text(const std::filesystem::path& file) {
    std::string text, error;
    EXPECT_TRUE(engine::read_whole_file(file, text, error)) << error;
    return text;
}

class SDBTest : public testing_support::StoreTest {};

TEST_F(SDBTest, FirstRunCopiesEveryFileOutOfThePackageWithTheLogLinesInOrder) {
    const std::vector<std::pair<std::string, bool>> files = {
        {"vesper", true}, {"game_world", true}, {"game_world_state", false}};
    for (const auto& [name, read_only] : files) {
        package_db(name);
        SDB db;
        engine::log::Capture capture;
        EXPECT_TRUE(db.connect(name, read_only, name == "game_world"));
        const std::string path = installed(name).string();
        EXPECT_EQ(texts(capture), (std::vector<std::string>{"CHECKING: " + path, "Database not in Persistent path",
                                                            path, "Database written"}));
        EXPECT_TRUE(db.is_connected());
        EXPECT_EQ(db.is_read_only(), read_only);
        EXPECT_EQ(db.db_path(), "URI=file:" + path);
        EXPECT_EQ(db.deserialize<Marker>("data", 1).name, "packaged");
    }
    // A second start finds the files in place and copies nothing.
    SDB again;
    engine::log::Capture capture;
    again.connect("game_world_state", false, false);
    EXPECT_EQ(texts(capture), (std::vector<std::string>{"CHECKING: " + installed("game_world_state").string()}));
}

TEST_F(SDBTest, VersionCheckReplacesOnlyAStaleFileThatAllowsIt) {
    struct Case {
        const char* meta_rows;  // the installed file's meta table
        const char* app_version;
        bool check_version;
        bool replaced;
    };
    const Case cases[] = {
        {R"([{"id": 1443428288, "json": {"version": "0.9", "migrate": true}}])", "0.10", true, true},
        {R"([{"id": 1443428288, "json": {"version": "1.10", "migrate": true}}])", "1.9", true, false},
        {R"([{"id": 1443428288, "json": {"version": "1.0", "migrate": true}}])", "1.1", true, true},
        {R"([{"id": 1443428288, "json": {"version": "1.1", "migrate": true}}])", "1.1.1", true, true},
        {R"([{"id": 1443428288, "json": {"version": "1.1", "migrate": true}}])", "1.1", true, false},
        {R"([{"id": 1443428288, "json": {"version": "1.0", "migrate": false}}])", "1.1", true, false},
        {R"([{"id": 1443428288, "json": {"version": "", "migrate": true}}])", "1.1", true, false},
        {R"([{"id": 1443428288, "json": {"migrate": true}}])", "1.1", true, false},
        {R"([])", "1.1", true, false},
        {R"([{"id": 1443428288, "json": {"version": "1.0", "migrate": true}}])", "1.1", false, false},
    };
    package_db("game_world", "packaged");
    // A read-only connection reads the record through the connection it keeps, a writer through its own.
    for (const bool read_only : {true, false})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.meta_rows) + " under " + c.app_version + (read_only ? ", read-only" : ""));
            write_table("installed", "meta", c.meta_rows);
            write_table("installed", "data", R"([{"id": 1, "json": {"name": "installed"}}])");
            build("installed", installed("game_world"));

            SDB db;
            db.set_app_version(c.app_version);
            engine::log::Capture capture;
            db.connect("game_world", read_only, c.check_version);
            EXPECT_EQ(db.is_read_only(), read_only);
            EXPECT_EQ(db.deserialize<Marker>("data", 1).name, c.replaced ? "packaged" : "installed");
            EXPECT_EQ(capture.contains("Overwriting the DB."), c.replaced);
            EXPECT_EQ(capture.errors(), 0);
        }
}

TEST_F(SDBTest, MissingRowReadsAsFalseAndEmptyAndDeserializesToDefaults) {
    package_db("game_world_state");
    SDB db;
    db.connect("game_world_state", false, false);
    std::string json = "left over";
    EXPECT_FALSE(db.deserialize_json("state", 42, json));
    EXPECT_EQ(json, "");
    Marker m{"changed", 1};
    db.deserialize("state", 42, m);
    EXPECT_EQ(m.name, "default");
    EXPECT_EQ(m.count, 7);

    // A NULL json column is a found row with empty text.
    ASSERT_TRUE(db.insert_id("state", 43));
    EXPECT_TRUE(db.deserialize_json("state", 43, json));
    EXPECT_EQ(json, "");
}

TEST_F(SDBTest, WritesReplaceInsertDeleteAndRoundTripRecords) {
    package_db("game_world_state");
    SDB db;
    db.connect("game_world_state", false, false);

    db.serialize_json("state", 5, R"({"name": "first"})");
    db.serialize("state", 5, Marker{"second", 3});
    EXPECT_EQ(count_rows(db, "state"), 1);
    const Marker read = db.deserialize<Marker>("state", 5);
    EXPECT_EQ(read.name, "second");
    EXPECT_EQ(read.count, 3);
    std::string json;
    db.deserialize_json("state", 5, json);
    EXPECT_EQ(json, "{\n    \"name\": \"second\",\n    \"count\": 3\n}");

    db.insert_json("state", 6, "{}");
    EXPECT_EQ(db.get_last_inserted_id(), 6u);
    db.delete_by_id("state", 5);
    EXPECT_FALSE(db.deserialize_json("state", 5, json));
    db.vacuum();
    EXPECT_EQ(count_rows(db, "state"), 1);
}

TEST_F(SDBTest, InsertOfAnExistingIdLogsTheConstraintMessageAndRaisesIt) {
    package_db("game_world_state");
    SDB db;
    db.connect("game_world_state", false, false);
    db.insert_json("state", 9, R"({"name": "kept"})");
    engine::log::Capture capture;
    try {
        db.insert_json("state", 9, R"({"name": "lost"})");
        FAIL() << "a duplicate insert must raise";
    } catch (const SDBError& e) {
        EXPECT_NE(std::string(e.what()).find("UNIQUE constraint failed: state.id"), std::string::npos) << e.what();
        ASSERT_EQ(capture.errors(), 1);
        EXPECT_EQ(capture.lines().back().text, e.what());
    }
    EXPECT_THROW(db.insert_id("state", 9), SDBError);
    EXPECT_EQ(db.deserialize<Marker>("state", 9).name, "kept");
    // The failed statement was reset: the connection still writes.
    db.serialize_json("state", 10, "{}");
    EXPECT_EQ(count_rows(db, "state"), 2);
}

TEST_F(SDBTest, IdsFromTwoToTheThirtyFirstUpStayPositive) {
    package_db("game_world_state");
    SDB db;
    db.connect("game_world_state", false, false);
    const uint32_t ids[] = {2147483647u, 2147483648u, 4294967295u};
    for (uint32_t id : ids) db.serialize_json("state", id, "{\"id\": " + std::to_string(id) + "}");
    auto reader = db.get_reader("SELECT id FROM state ORDER BY id;");
    for (uint32_t id : ids) {
        ASSERT_TRUE(reader->read());
        EXPECT_EQ(reader->get_int64(0), static_cast<int64_t>(id));
    }
    EXPECT_FALSE(reader->read());
    for (uint32_t id : ids) {
        std::string json;
        EXPECT_TRUE(db.deserialize_json("state", id, json));
        EXPECT_EQ(json, "{\"id\": " + std::to_string(id) + "}");
    }
    db.insert_id("state", 4294967294u);
    EXPECT_EQ(db.get_last_inserted_id(), 4294967294u);
}

TEST_F(SDBTest, WithoutAConnectionWritesAreSkippedReadsAreEmptyAndInsertsFail) {
    package_db("game_world_state");
    SDB fresh;
    SDB closed;
    closed.connect("game_world_state", false, false);
    closed.close();
    for (SDB* db : {&fresh, &closed}) {
        EXPECT_FALSE(db->is_connected());
        EXPECT_NO_THROW(db->serialize_json("state", 1, "{}"));
        EXPECT_NO_THROW(db->delete_by_id("state", 1));
        EXPECT_NO_THROW(db->vacuum());
        std::string json = "stale";
        EXPECT_FALSE(db->deserialize_json("state", 1, json));
        EXPECT_EQ(json, "");
        EXPECT_EQ(db->get_reader("SELECT 1;"), nullptr);
        EXPECT_FALSE(db->insert_id("state", 1));
        try {
            db->insert_json("state", 1, "{}");
            ADD_FAILURE() << "insert_json without a connection must raise";
        } catch (const SDBError& e) {
            EXPECT_STREQ(e.what(), "Not connected to db.");
        }
        EXPECT_THROW(db->get_last_inserted_id(), SDBError);
    }
    // Nothing reached the file.
    closed.connect("game_world_state", true, false);
    EXPECT_EQ(count_rows(closed, "state"), 0);
}

TEST_F(SDBTest, ReadOnlyConnectionRefusesWrites) {
    package_db("vesper");
    SDB db;
    db.connect("vesper", true, false);
    engine::log::Capture capture;
    EXPECT_THROW(db.serialize_json("data", 1, R"({"name": "changed"})"), SDBError);
    EXPECT_THROW(db.delete_by_id("data", 1), SDBError);
    EXPECT_TRUE(capture.contains("readonly"));
    EXPECT_EQ(db.deserialize<Marker>("data", 1).name, "packaged");
}

TEST_F(SDBTest, TableNamesThatAreNotPlainIdentifiersAreRefused) {
    package_db("game_world_state");
    SDB db;
    db.connect("game_world_state", false, false);
    for (const char* table : {"state; DROP TABLE state", "state WHERE 1=1 --", "", "1state", "sta te", "\"state\""}) {
        SCOPED_TRACE(table);
        engine::log::Capture capture;
        std::string json;
        EXPECT_THROW(db.serialize_json(table, 1, "{}"), SDBError);
        EXPECT_THROW(db.deserialize_json(table, 1, json), SDBError);
        EXPECT_EQ(capture.errors(), 2);
    }
    EXPECT_EQ(count_rows(db, "state"), 0);
    EXPECT_THROW(db.connect("../outside", false, false), SDBError);
}

TEST_F(SDBTest, ReadWriteConnectionsUseWalAndTheFileStillOpensReadOnlyAfterwards) {
    package_db("game_world_state");
    {
        SDB db;
        db.connect("game_world_state", false, false);
        auto mode = db.get_reader("PRAGMA journal_mode;");
        ASSERT_TRUE(mode->read());
        EXPECT_EQ(mode->get_string(0), "wal");
        auto sync = db.get_reader("PRAGMA synchronous;");
        ASSERT_TRUE(sync->read());
        EXPECT_EQ(sync->get_int64(0), 2);  // FULL
        db.serialize("state", 1, Marker{"saved", 1});
    }
    SDB db;
    db.connect("game_world_state", true, false);
    EXPECT_EQ(db.deserialize<Marker>("state", 1).name, "saved");
}

TEST_F(SDBTest, TheLogKeptBetweenConnectionsStaysShortOverManyStartsAndHoldsEverySave) {
    package_db("game_world_state");
    const std::filesystem::path log = installed("game_world_state").string() + "-wal";
    // One save per start, as the session count makes: 100 starts are three times the folding length.
    std::uintmax_t longest = 0;
    for (int start = 1; start <= 100; ++start) {
        SDB db;
        db.connect("game_world_state", false, false);
        db.serialize("state", 1, Marker{"start", start});
        db.close();
        ASSERT_TRUE(std::filesystem::exists(log)) << "kept at the close";
        longest = std::max(longest, std::filesystem::file_size(log));
    }
    // A header and at most 33 pages of 4096 bytes, each with its 24-byte frame header.
    EXPECT_LE(longest, 32u + 33u * (24u + 4096u));
    SDB db;
    db.connect("game_world_state", true, false);
    EXPECT_EQ(db.deserialize<Marker>("state", 1).count, 100);
}

TEST_F(SDBTest, ADamagedOrForeignInstalledFileFailsTheOpenNamingTheFile) {
    // A database of several pages, so that cutting it leaves a header that promises more than is there.
    std::string rows = "[";
    for (int i = 0; i < 200; ++i)
        rows += std::string(i ? "," : "") + R"({"id": )" + std::to_string(i) + R"(, "json": {"name": ")" +
                std::string(300, 'x') + "\"}}";
    write_table("big", "data", rows + "]");
    build("big", installed("big"));
    const std::string whole = file_text(installed("big"));
    std::string zeroed_page = whole;
    std::fill(zeroed_page.begin() + 4096 * 3, zeroed_page.begin() + 4096 * 4, '\0');

    const std::pair<const char*, std::string> cases[] = {
        {"text", "hello, this is not a database at all"},
        {"image", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(5000, '\x01')},
        {"truncated", whole.substr(0, whole.size() / 2)},
        {"zeroed page", zeroed_page},
        {"header only", whole.substr(0, 100)},
    };
    for (const auto& [label, bytes] : cases) {
        SCOPED_TRACE(label);
        std::ofstream(installed("game_world"), std::ios::binary | std::ios::trunc) << bytes;
        for (bool read_only : {true, false}) {
            SDB db;
            engine::log::Capture capture;
            try {
                db.connect("game_world", read_only, false);
                ADD_FAILURE() << "opening a damaged file must fail";
            } catch (const SDBError& e) {
                EXPECT_NE(std::string(e.what()).find(installed("game_world").string()), std::string::npos) << e.what();
                EXPECT_TRUE(capture.contains(e.what()));
            }
            EXPECT_FALSE(db.is_connected());
        }
    }
}

TEST_F(SDBTest, AMissingOrForeignPackagedFileIsReportedAndNoEmptyDatabaseAppears) {
    for (const char* packaged_bytes : {static_cast<const char*>(nullptr), "not a database"}) {
        SCOPED_TRACE(packaged_bytes ? "foreign" : "missing");
        std::filesystem::create_directories(packaged("game_world").parent_path());
        std::filesystem::remove(packaged("game_world"));
        if (packaged_bytes) std::ofstream(packaged("game_world")) << packaged_bytes;
        SDB db;
        engine::log::Capture capture;
        try {
            db.connect("game_world", true, true);
            ADD_FAILURE() << "the open must fail without a database";
        } catch (const SDBError& e) {
            EXPECT_NE(std::string(e.what()).find(installed("game_world").string()), std::string::npos) << e.what();
        }
        EXPECT_GE(capture.errors(), 2);
        EXPECT_TRUE(capture.contains(packaged("game_world").string()));
        EXPECT_FALSE(capture.contains("Database written"));
        EXPECT_FALSE(std::filesystem::exists(installed("game_world")));
        EXPECT_TRUE(!std::filesystem::exists(data_dir()) || std::filesystem::is_empty(data_dir()))
            << "a temp file was left behind";
    }
}

TEST_F(SDBTest, AStaleFileIsKeptWhenThePackagedCopyCannotBeRead) {
    write_table("installed", "meta", R"([{"id": 1443428288, "json": {"version": "1.0", "migrate": true}}])");
    write_table("installed", "data", R"([{"id": 1, "json": {"name": "installed"}}])");
    build("installed", installed("game_world"));
    SDB db;
    db.set_app_version("2.0");
    engine::log::Capture capture;
    db.connect("game_world", true, true);
    EXPECT_TRUE(capture.contains("Overwriting the DB."));
    EXPECT_EQ(capture.errors(), 1);
    EXPECT_EQ(db.deserialize<Marker>("data", 1).name, "installed");
}

TEST_F(SDBTest, CopyWithoutOverwriteKeepsAnInstalledFile) {
    package_db("game_world");
    write_table("installed", "data", R"([{"id": 1, "json": {"name": "installed"}}])");
    build("installed", installed("game_world"));
    SDB db;
    engine::log::Capture capture;
    EXPECT_TRUE(db.copy_db_file("game_world", false));
    EXPECT_EQ(texts(capture),
              (std::vector<std::string>{"File exists.", "Database is already there. (overwrite = false)"}));
    EXPECT_TRUE(db.copy_db_file("game_world", true));
    db.connect("game_world", true, false);
    EXPECT_EQ(db.deserialize<Marker>("data", 1).name, "packaged");
}

TEST_F(SDBTest, LogFilesLeftAtTheNameOfAMissingFileAreKeptAsideNotReplayedNorDeleted) {
    package_db("game_world_state");
    std::filesystem::create_directories(data_dir());
    std::ofstream(installed("game_world_state").string() + "-wal") << "someone's last saves";
    std::ofstream(installed("game_world_state").string() + "-journal") << "a journal";
    SDB db;
    db.connect("game_world_state", false, false);
    EXPECT_EQ(db.deserialize<Marker>("data", 1).name, "packaged");
    db.close();
    const std::string aside = installed("game_world_state").string() + ".left-over-1";
    EXPECT_EQ(file_text(aside + "-wal"), "someone's last saves");
    EXPECT_EQ(file_text(aside + "-journal"), "a journal");
    EXPECT_FALSE(std::filesystem::exists(installed("game_world_state").string() + "-journal"));
}

}  // namespace

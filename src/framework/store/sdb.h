#pragma once
// SDB: one connection to one SQLite file of records. Every table is (id INTEGER PRIMARY KEY, json TEXT);
// a record is one row, its id an unsigned 32-bit number (bound as 64-bit, so ids >= 2^31 stay positive)
// and its JSON text. The file lives in the persistent data folder (engine::data_dir()) and is copied out of
// the package's assets/ folder when missing, or, with the version check, when the installed copy is stale.
//
// What survives a crash or power loss: read-write connections use WAL with synchronous=FULL, so every save
// that has returned is on disk (the log is fsynced at each commit) and a process killed or a machine losing
// power in the middle of a save loses at most that unfinished save, never the file. (This holds on storage
// that honours fsync.) Read-only connections leave the file's journal mode alone. A copy out of the package
// goes through a synced temp file and a rename: afterwards there is no database or a whole one.
//
// Statement failures are logged as errors and raised as SDBError with the same message (naming the file).
// Table names are the program's fixed names; anything that is not a plain identifier is refused the same way.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/record.h"
#include "framework/core/saux.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Vesper {

class SDBError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Rows of a query, one at a time. Read it while its SDB is connected; destroying it later is still safe.
class SDBReader {
public:
    ~SDBReader();
    SDBReader(const SDBReader&) = delete;
    SDBReader& operator=(const SDBReader&) = delete;

    // Moves to the next row; false after the last. A failing step raises SDBError.
    bool read();
    int field_count() const;
    bool is_null(int column) const;
    int64_t get_int64(int column) const;
    // The column as text; empty for NULL.
    std::string get_string(int column) const;

private:
    friend class SDB;
    SDBReader(sqlite3_stmt* statement, std::string file);
    sqlite3_stmt* _statement;
    std::string _file;
};

class SDB {
public:
    SDB();
    ~SDB();
    SDB(const SDB&) = delete;
    SDB& operator=(const SDB&) = delete;

    // The running application's version, compared with an installed file's migration record
    // (FANGWICK_VERSION unless set).
    void set_app_version(std::string version) { _app_version = std::move(version); }
    const std::string& app_version() const { return _app_version; }

    // Closes any open connection, runs check_db, then opens the file (read-only or read-write; never
    // creates it). Returns true; a file that cannot be opened, or is not a sound SQLite database, logs and
    // raises SDBError naming the file and SQLite's error.
    bool connect(std::string_view db_name, bool read_only, bool check_version);
    void close();
    bool is_connected() const { return _connection != nullptr; }
    bool is_read_only() const { return _read_only; }
    // "URI=file:" + the file's full path, as set by the last check_db.
    const std::string& db_path() const { return _db_path; }

    // Makes sure the file exists in the data folder (copying it when missing or, with `check_version`,
    // when stale: it allows migration and its version sorts before the application's, compare_versions)
    // and sets db_path.
    void check_db(std::string_view db_name, bool check_version);
    // Copies the packaged file into the data folder. Returns whether a database is in place afterwards;
    // a missing or unreadable packaged file logs an error naming it and leaves any installed file as it was.
    bool copy_db_file(std::string_view db_name, bool overwrite);

    // The rows of `query`; nullptr when not connected.
    std::unique_ptr<SDBReader> get_reader(std::string_view query);

    // The json of row `id` ("" for NULL) and true; false with "" when there is no row or no connection.
    bool deserialize_json(std::string_view table, uint32_t id, std::string& data_json);
    // A fresh default T overwritten by the stored JSON: a missing row gives the defaults.
    template <engine::Record T>
    void deserialize(std::string_view table, uint32_t id, T& obj);
    template <engine::Record T>
    T deserialize(std::string_view table, uint32_t id);

    template <engine::Record T>
    void serialize(std::string_view table, uint32_t id, const T& obj) {
        serialize_json(table, id, SAux::to_json(obj));
    }
    // Inserts or replaces row `id`. Does nothing when not connected.
    void serialize_json(std::string_view table, uint32_t id, std::string_view json);
    // Inserts row `id`; an existing id raises. Not connected raises "Not connected to db.".
    void insert_json(std::string_view table, uint32_t id, std::string_view json);
    // Inserts a row with only its id; false when not connected.
    bool insert_id(std::string_view table, uint32_t id);
    // Deletes row `id`. Does nothing when not connected.
    void delete_by_id(std::string_view table, uint32_t id);
    // Rebuilds the file compactly. Does nothing when not connected.
    void vacuum();
    // The id of the last inserted row. Raises "Not connected to db." when not connected.
    uint32_t get_last_inserted_id();

private:
    // Opens `file` directly (no check, no copy) and verifies it.
    void open_file(const std::filesystem::path& file, bool read_only);
    // Whether the open file's migration record allows replacing it and names a version before the
    // application's.
    bool stale();
    // SQLite's hook after each commit of a read-write connection: `pages` is the length of the log.
    static int after_commit(void* sdb, sqlite3* db, const char* name, int pages);
    sqlite3_stmt* prepared(std::string sql);
    void execute_non_query(sqlite3_stmt* statement);
    void write_row(std::string sql, uint32_t id, const std::string_view* json);
    [[noreturn]] void fail(const std::string& message) const;
    [[noreturn]] void fail_sqlite() const;
    void require_table(std::string_view table) const;

    sqlite3* _connection = nullptr;
    bool _read_only = false;
    std::string _db_path;
    std::filesystem::path _file;
    std::string _app_version;
    // Why the last copy out of the package failed.
    std::string _install_error;
    std::unordered_map<std::string, sqlite3_stmt*> _statements;
    // The log's length in pages after this connection's last commit.
    int _log_pages = 0;
};

template <engine::Record T>
void SDB::deserialize(std::string_view table, uint32_t id, T& obj) {
    obj = T{};
    std::string json;
    deserialize_json(table, id, json);
    SAux::from_json_overwrite(json, obj);
}

template <engine::Record T>
T SDB::deserialize(std::string_view table, uint32_t id) {
    T obj{};
    deserialize(table, id, obj);
    return obj;
}

}  // namespace Vesper

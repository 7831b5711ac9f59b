#include "framework/store/sdb.h"

#include <sqlite3.h>
#include <sys/statvfs.h>

#include <cassert>
#include <cerrno>
#include <chrono>
#include <system_error>

#include "engine/core/atomic_file.h"
#include "engine/core/log.h"
#include "engine/resources/data_dir.h"
#include "engine/resources/package.h"
#include "framework/store/database_side_files.h"
#include "framework/store/sdb_migration_info.h"
#include "framework/store/version_order.h"

namespace Vesper {
namespace {

using engine::log::error;
using engine::log::info;

constexpr auto PACKAGE_READ_TIMEOUT = std::chrono::seconds(30);
constexpr int BUSY_TIMEOUT_MS = 2000;
constexpr std::string_view NOT_CONNECTED = "Not connected to db.";
constexpr std::string_view SQLITE_HEADER{"SQLite format 3\0", 16};
// Pages of log above which a closing writer folds the log into the file and empties it.
constexpr int WAL_FOLD_PAGES = 32;
// Pages after which a commit copies the log into the file (SQLite's own default).
constexpr int WAL_AUTOCHECKPOINT_PAGES = 1000;

// Resets a cached statement and drops its bindings on every way out, so it holds no lock or borrowed text.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : _statement(statement) {}
    ~StatementUse() {
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* _statement;
};

bool is_plain_identifier(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        if (!letter && !(i > 0 && c >= '0' && c <= '9')) return false;
    }
    return true;
}

bool is_plain_file_name(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

void bind_id(sqlite3_stmt* statement, uint32_t id) {
    sqlite3_bind_int64(statement, sqlite3_bind_parameter_index(statement, "@id"), static_cast<sqlite3_int64>(id));
}

bool on_read_only_file_system(const std::filesystem::path& file) {
    struct statvfs info {};
    return ::statvfs(file.parent_path().c_str(), &info) == 0 && (info.f_flag & ST_RDONLY) != 0;
}

std::filesystem::path installed_path(std::string_view db_name) {
    return engine::data_dir() / std::filesystem::path(db_name);
}

bool file_exists(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::exists(file, ec);
}

}  // namespace

// ---- SDBReader ----

SDBReader::SDBReader(sqlite3_stmt* statement, std::string file) : _statement(statement), _file(std::move(file)) {}

SDBReader::~SDBReader() { sqlite3_finalize(_statement); }

bool SDBReader::read() {
    const int rc = sqlite3_step(_statement);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    const std::string message = std::string(sqlite3_errmsg(sqlite3_db_handle(_statement))) + " (" + _file + ")";
    error(message);
    throw SDBError(message);
}

int SDBReader::field_count() const { return sqlite3_column_count(_statement); }

bool SDBReader::is_null(int column) const { return sqlite3_column_type(_statement, column) == SQLITE_NULL; }

int64_t SDBReader::get_int64(int column) const { return sqlite3_column_int64(_statement, column); }

std::string SDBReader::get_string(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
    if (!text) return {};
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(_statement, column)));
}

// ---- SDB: connection ----

SDB::SDB() : _app_version(FANGWICK_VERSION) {}

SDB::~SDB() { close(); }

bool SDB::connect(std::string_view db_name, bool read_only, bool check_version) {
    close();
    if (check_version && read_only && is_plain_file_name(db_name) && file_exists(installed_path(db_name))) {
        // The version is read through the connection that is kept: the file is opened and checked once.
        check_db(db_name, false);
        open_file(_file, true);
        if (!stale()) return true;
        close();
        info("Overwriting the DB.");
        copy_db_file(db_name, true);
        open_file(_file, true);
        return is_connected();
    }
    check_db(db_name, check_version);
    open_file(_file, read_only);
    return is_connected();
}

bool SDB::stale() {
    try {
        const auto migration = deserialize<SDBMigrationInfo>("meta", SDBMigrationInfo::ID);
        return migration.migrate && !migration.version.empty() && compare_versions(migration.version, _app_version) < 0;
    } catch (const SDBError&) {
        return false;  // already logged; the file is kept as it is
    }
}

void SDB::open_file(const std::filesystem::path& file, bool read_only) {
    close();
    _file = file;
    // Never through a link: writes would go wherever it points.
    const int flags = (read_only ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOFOLLOW;
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        if (db && sqlite3_extended_errcode(db) == SQLITE_CANTOPEN_SYMLINK)
            reason += " (a symlink, which the game does not follow)";
        else if (db && sqlite3_system_errno(db) == EROFS)
            reason += " (the file system is read-only)";
        sqlite3_close_v2(db);
        fail("Cannot open database " + file.string() + ": " + reason);
    }
    if (!read_only && sqlite3_db_readonly(db, "main") == 1) {
        // SQLite falls back to reading a file it cannot write; saves would fail only at the first write, and
        // where the log is already there nothing would name the cause.
        sqlite3_close_v2(db);
        fail("Cannot open database " + file.string() + " for writing: " +
             (on_read_only_file_system(file) ? "the file system is read-only" : "the file is read-only"));
    }
    _connection = db;
    _read_only = read_only;
    sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);

    auto first_text = [&](const char* sql) {
        sqlite3_stmt* statement = nullptr;
        std::string result;
        int step = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        if (step == SQLITE_OK) step = sqlite3_step(statement);
        if (step == SQLITE_ROW) {
            if (const unsigned char* text = sqlite3_column_text(statement, 0))
                result = reinterpret_cast<const char*>(text);
        } else if (step != SQLITE_DONE) {
            const std::string reason = sqlite3_errmsg(db);
            sqlite3_finalize(statement);
            close();
            fail("Cannot open database " + file.string() + ": " + reason);
        }
        sqlite3_finalize(statement);
        return result;
    };
    if (!read_only) {
        if (first_text("PRAGMA journal_mode=WAL;") == "wal") {
            // The log stays when the last connection closes, folded into the file every few pages instead:
            // a start that makes one save (the session count) then syncs once, for that save, instead of
            // five times (creating the log, its header, the folder, then the close's checkpoint of log and
            // file). The next open reads the log back, which stays short.
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            sqlite3_wal_hook(db, &SDB::after_commit, this);
        } else {
            info("Database " + file.string() + " keeps its rollback journal (no WAL on this file system)");
        }
        first_text("PRAGMA synchronous=FULL;");
    }
    // A foreign, truncated or damaged file is reported here, by name, rather than on some later read.
    const std::string check = first_text("PRAGMA quick_check(1);");
    if (check != "ok") {
        close();
        fail("Cannot open database " + file.string() + ": database disk image is malformed (" + check + ")");
    }
}

int SDB::after_commit(void* sdb, sqlite3* db, const char* name, int pages) {
    static_cast<SDB*>(sdb)->_log_pages = pages;
    if (pages >= WAL_AUTOCHECKPOINT_PAGES)
        sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    return SQLITE_OK;
}

void SDB::close() {
    for (auto& [sql, statement] : _statements) sqlite3_finalize(statement);
    _statements.clear();
    if (_connection && _log_pages >= WAL_FOLD_PAGES) {
        // Each opening rebuilds the log's index by reading all of it and counts a log that was copied but
        // kept as new, so a kept log would grow by every start's save: it is emptied now and then. Another
        // connection reading puts it off to a later close instead of waiting.
        sqlite3_busy_timeout(_connection, 0);
        sqlite3_wal_checkpoint_v2(_connection, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }
    _log_pages = 0;
    if (_connection) {
        // close_v2 defers the close until a still-open reader is finalized.
        sqlite3_close_v2(_connection);
        _connection = nullptr;
    }
    _read_only = false;
}

// ---- SDB: the installed file ----

void SDB::check_db(std::string_view db_name, bool check_version) {
    if (!is_plain_file_name(db_name)) fail("Refused database name: " + std::string(db_name));
    const std::filesystem::path path = installed_path(db_name);
    info("CHECKING: " + path.string());
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        _install_error.clear();
        // Named here: opening the file that is not there would only say that it cannot be opened.
        if (!copy_db_file(db_name, true))
            fail("Cannot install the database " + path.string() + ": " +
                 (_install_error.empty() ? std::string("no packaged copy") : _install_error));
    } else if (check_version) {
        bool stale = false;
        try {
            SDB installed;
            installed.set_app_version(_app_version);
            installed.open_file(path, true);
            stale = installed.stale();
        } catch (const SDBError&) {
            // Already logged; the installed file is kept and the real open reports it.
        }
        if (stale) {
            info("Overwriting the DB.");
            copy_db_file(db_name, true);
        }
    }
    _file = path;
    _db_path = "URI=file:" + path.string();
}

bool SDB::copy_db_file(std::string_view db_name, bool overwrite) {
    if (!is_plain_file_name(db_name)) fail("Refused database name: " + std::string(db_name));
    const std::filesystem::path path = installed_path(db_name);
    std::error_code ec;
    const bool exists = std::filesystem::exists(path, ec);
    if (exists) {
        info("File exists.");
        if (!overwrite) {
            info("Database is already there. (overwrite = false)");
            return true;
        }
    }
    info("Database not in Persistent path");
    info(path.string());

    const std::optional<std::filesystem::path> source = engine::package().asset_file(db_name);
    if (!source) return exists;
    std::string bytes, reason;
    if (!engine::read_whole_file(*source, bytes, reason, engine::DEFAULT_MAX_FILE_BYTES, PACKAGE_READ_TIMEOUT)) {
        _install_error = "cannot copy the packaged database: " + reason;
        error("Cannot copy the packaged database: " + reason);
        return exists;
    }
    if (!bytes.starts_with(SQLITE_HEADER)) {
        _install_error = "the packaged file is not an SQLite file: " + source->string();
        error("Cannot copy the packaged database: not an SQLite file: " + source->string());
        return exists;
    }
    // A log or journal left at this name belongs to a file that is gone or being replaced, and would be
    // replayed into the new one. It may still hold someone's saves, so it is kept aside, never deleted.
    const std::optional<std::filesystem::path> aside = keep_side_files_aside(path, "left-over", reason);
    if (!aside) {
        _install_error = reason;
        error("Cannot install the packaged database: " + reason);
        return exists;
    }
    if (*aside != path) info("Kept the left-over log files of " + path.string() + " aside as " + aside->string());
    if (!engine::write_file_atomically(path, bytes, reason)) {
        _install_error = reason;
        error("Cannot install the packaged database: " + reason);
        return std::filesystem::exists(path, ec);
    }
    info("Database written");
    return true;
}

// ---- SDB: statements ----

void SDB::fail(const std::string& message) const {
    error(message);
    throw SDBError(message);
}

void SDB::fail_sqlite() const {
    std::string reason = sqlite3_errmsg(_connection);
    const int code = sqlite3_system_errno(_connection);
    if (code == ENOSPC || code == EDQUOT || code == EFBIG) reason += ", the disk is full";
    if (code == EROFS) reason += ", the file system is read-only";
    fail(reason + " (" + _file.string() + ")");
}

void SDB::require_table(std::string_view table) const {
    if (!is_plain_identifier(table)) fail("Refused table name: " + std::string(table));
}

sqlite3_stmt* SDB::prepared(std::string sql) {
    assert(_connection && "statements need a connection");
    if (auto it = _statements.find(sql); it != _statements.end()) return it->second;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(_connection, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &statement, nullptr) != SQLITE_OK)
        fail_sqlite();
    _statements.emplace(std::move(sql), statement);
    return statement;
}

void SDB::execute_non_query(sqlite3_stmt* statement) {
    StatementUse use(statement);
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) fail_sqlite();
}

void SDB::write_row(std::string sql, uint32_t id, const std::string_view* json) {
    sqlite3_stmt* statement = prepared(std::move(sql));
    bind_id(statement, id);
    if (json)
        sqlite3_bind_text64(statement, sqlite3_bind_parameter_index(statement, "@json"), json->data(), json->size(),
                            SQLITE_STATIC, SQLITE_UTF8);
    execute_non_query(statement);
}

std::unique_ptr<SDBReader> SDB::get_reader(std::string_view query) {
    if (!is_connected()) return nullptr;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(_connection, query.data(), static_cast<int>(query.size()), &statement, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(statement);
        fail_sqlite();
    }
    return std::unique_ptr<SDBReader>(new SDBReader(statement, _file.string()));
}

bool SDB::deserialize_json(std::string_view table, uint32_t id, std::string& data_json) {
    require_table(table);
    data_json.clear();
    if (!is_connected()) return false;
    sqlite3_stmt* statement = prepared("SELECT json FROM " + std::string(table) + " WHERE id=@id;");
    StatementUse use(statement);
    bind_id(statement, id);
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) return false;
    if (rc != SQLITE_ROW) fail_sqlite();
    if (const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)))
        data_json.assign(text, static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
    return true;
}

void SDB::serialize_json(std::string_view table, uint32_t id, std::string_view json) {
    require_table(table);
    if (!is_connected()) return;
    write_row("INSERT OR REPLACE INTO " + std::string(table) + " (id, json)\r\n\t\t\t\t\t\t\tVALUES(@id, @json);", id,
              &json);
}

void SDB::insert_json(std::string_view table, uint32_t id, std::string_view json) {
    require_table(table);
    if (!is_connected()) fail(std::string(NOT_CONNECTED));
    write_row("INSERT INTO " + std::string(table) + " (id, json)\r\n\t\t\t\t\t\t\tVALUES(@id, @json);", id, &json);
}

bool SDB::insert_id(std::string_view table, uint32_t id) {
    require_table(table);
    if (!is_connected()) return false;
    write_row("INSERT INTO " + std::string(table) + " (id) VALUES(@id);", id, nullptr);
    return true;
}

void SDB::delete_by_id(std::string_view table, uint32_t id) {
    require_table(table);
    if (!is_connected()) return;
    write_row("DELETE FROM " + std::string(table) + " WHERE id=@id;", id, nullptr);
}

void SDB::vacuum() {
    if (!is_connected()) return;
    execute_non_query(prepared("VACUUM;"));
}

uint32_t SDB::get_last_inserted_id() {
    if (!is_connected()) fail(std::string(NOT_CONNECTED));
    return static_cast<uint32_t>(sqlite3_last_insert_rowid(_connection));
}

}  // namespace Vesper

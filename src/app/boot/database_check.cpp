#include "app/boot/database_check.h"

#include <sqlite3.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <set>
#include <system_error>

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view SQLITE_HEADER{"SQLite format 3\0", 16};

// The file's first bytes (up to the header's length), or nothing with `error` when it cannot be read.
std::optional<std::string> read_header(const fs::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    std::string header(SQLITE_HEADER.size(), '\0');
    in.read(header.data(), static_cast<std::streamsize>(header.size()));
    if (in.bad()) {
        error = "cannot read it";
        return std::nullopt;
    }
    header.resize(static_cast<size_t>(in.gcount()));
    return header;
}

bool is_damage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string hint(int code, int system_errno) {
    if (system_errno == ENOSPC || system_errno == EDQUOT) return "the disk is full";
    if (system_errno == EROFS) return "the file system is read-only";
    if (code == SQLITE_CANTOPEN_SYMLINK) return "a symlink, which the game does not follow";
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "another program holds it locked";
        case SQLITE_FULL:
            return "the disk is full";
        case SQLITE_IOERR:
            return "the disk may be full or failing";
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return "the folder or the file is read-only";
        case SQLITE_CANTOPEN:
            return "check the folder's path and permissions";
        case SQLITE_NOMEM:
            return "out of memory";
        default:
            return "SQLite error " + std::to_string(code);
    }
}

// One connection with extended result codes; every failure is kept as its code and message.
class CheckConnection {
public:
    CheckConnection(const fs::path& file, int flags, std::chrono::milliseconds busy_timeout) {
        _code = sqlite3_open_v2(file.c_str(), &_db, flags | SQLITE_OPEN_NOFOLLOW, nullptr);
        if (_db) {
            sqlite3_extended_result_codes(_db, 1);
            sqlite3_busy_timeout(_db, static_cast<int>(busy_timeout.count()));
        }
        if (_code != SQLITE_OK) remember(_code);
    }
    ~CheckConnection() { sqlite3_close_v2(_db); }
    CheckConnection(const CheckConnection&) = delete;
    CheckConnection& operator=(const CheckConnection&) = delete;

    bool failed() const { return _code != SQLITE_OK; }
    int code() const { return _code; }
    int system_errno() const { return _errno; }
    const std::string& message() const { return _message; }

    // Every row's first column as text; false (with code() and message()) when the query fails.
    bool column(const std::string& sql, std::vector<std::string>& out) {
        if (failed()) return false;
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v2(_db, sql.c_str(), -1, &statement, nullptr);
        if (rc == SQLITE_OK) {
            while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
                const unsigned char* text = sqlite3_column_text(statement, 0);
                out.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
            }
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        }
        if (rc != SQLITE_OK) remember(rc);
        sqlite3_finalize(statement);
        return rc == SQLITE_OK;
    }

private:
    void remember(int rc) {
        _code = _db ? sqlite3_extended_errcode(_db) : rc;
        if (_code == SQLITE_OK) _code = rc;
        _message = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc);
        _errno = _db ? sqlite3_system_errno(_db) : 0;
    }

    sqlite3* _db = nullptr;
    int _code = SQLITE_OK;
    int _errno = 0;
    std::string _message;
};

// The file is sound as far as this says, but a reader cannot use it before a writer has recovered it.
bool needs_recovery(int code) {
    return code == SQLITE_READONLY_ROLLBACK || code == SQLITE_READONLY_RECOVERY || code == SQLITE_READONLY_CANTINIT;
}

// Whether the file system holding `file` is mounted read-only: SQLite then reports only that it cannot
// open its log files.
bool on_read_only_file_system(const fs::path& file) {
    struct statvfs info {};
    return ::statvfs(file.parent_path().c_str(), &info) == 0 && (info.f_flag & ST_RDONLY) != 0;
}

DatabaseCheck failure(const CheckConnection& db, const fs::path& file) {
    if (is_damage(db.code())) return {DatabaseCondition::Damaged, db.message()};
    const std::string cause =
        on_read_only_file_system(file) ? "the file system is read-only" : hint(db.code(), db.system_errno());
    return {DatabaseCondition::Unavailable, db.message() + " (" + cause + ")"};
}

DatabaseCheck check_connection(CheckConnection& db, const fs::path& file, const std::vector<std::string>& tables) {
    std::vector<std::string> check;
    if (!db.column("PRAGMA quick_check(1);", check)) return failure(db, file);
    if (check.empty() || check[0] != "ok")
        return {DatabaseCondition::Damaged, "damaged (" + (check.empty() ? std::string("no check") : check[0]) + ")"};
    std::vector<std::string> names;
    if (!db.column("SELECT name FROM sqlite_master WHERE type = 'table';", names)) return failure(db, file);
    const std::set<std::string> present(names.begin(), names.end());
    for (const std::string& table : tables)
        if (!present.contains(table)) return {DatabaseCondition::Damaged, "no table \"" + table + "\""};
    return {};
}

}  // namespace

DatabaseCheck check_database(const fs::path& file, const std::vector<std::string>& tables, CheckAccess access,
                             std::chrono::milliseconds busy_timeout) {
    std::error_code ec;
    // A link would have every write go wherever it points, outside the data folder.
    for (const std::string suffix : {"", "-wal", "-shm", "-journal"}) {
        fs::path path = file;
        path += suffix;
        if (fs::symlink_status(path, ec).type() == fs::file_type::symlink)
            return {
                DatabaseCondition::Unavailable,
                path.filename().string() + " is a symlink, which the game does not follow (put the file itself there)"};
    }
    const fs::file_status status = fs::status(file, ec);
    if (status.type() == fs::file_type::not_found) return {DatabaseCondition::Missing, "missing"};
    if (ec) return {DatabaseCondition::Unavailable, "cannot inspect it: " + ec.message()};
    if (status.type() == fs::file_type::directory) return {DatabaseCondition::NotAFile, "a folder, not a file"};
    if (status.type() != fs::file_type::regular) return {DatabaseCondition::NotAFile, "not a regular file"};

    std::string error;
    const std::optional<std::string> header = read_header(file, error);
    if (!header) return {DatabaseCondition::Unavailable, error + " (check the folder's permissions)"};
    // Checked before SQLite sees the file: a foreign file must never get a writer's recovery, which would
    // consume the log and journal files beside it.
    if (!header->empty() && *header != SQLITE_HEADER) return {DatabaseCondition::Damaged, "file is not a database"};

    {
        CheckConnection db(file, SQLITE_OPEN_READONLY, busy_timeout);
        DatabaseCheck result = check_connection(db, file, tables);
        if (access == CheckAccess::ReadOnly || !needs_recovery(db.code())) return result;
    }
    CheckConnection db(file, SQLITE_OPEN_READWRITE, busy_timeout);
    return check_connection(db, file, tables);
}

std::optional<bool> has_row(const fs::path& file, const std::string& table, int64_t id) {
    CheckConnection db(file, SQLITE_OPEN_READONLY, std::chrono::milliseconds(0));
    std::vector<std::string> rows;
    if (!db.column("SELECT id FROM " + table + " WHERE id = " + std::to_string(id) + ";", rows)) return std::nullopt;
    return !rows.empty();
}

}  // namespace app

#include "app/boot/database_guard.h"

#include <sqlite3.h>

#include <set>

#include "engine/core/log.h"
#include "framework/store/sdb_migration_info.h"

namespace app {

namespace {

namespace fs = std::filesystem;

struct DatabaseFile {
    const char* name;
    std::vector<std::string> tables;
};

const std::vector<DatabaseFile>& database_files() {
    static const std::vector<DatabaseFile> files{
        {"vesper", {"session", "meta"}},
        {"game_world", {"meta", "data", "levels"}},
        {"game_world_state", {"state"}},
    };
    return files;
}

class ReadOnlyDb {
public:
    explicit ReadOnlyDb(const fs::path& file) {
        _rc = sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READONLY, nullptr);
    }
    ~ReadOnlyDb() { sqlite3_close(_db); }
    ReadOnlyDb(const ReadOnlyDb&) = delete;
    ReadOnlyDb& operator=(const ReadOnlyDb&) = delete;

    bool open() const { return _rc == SQLITE_OK; }
    std::string message() const { return _db ? sqlite3_errmsg(_db) : "cannot open"; }

    // Every row's first column as text; false (with message()) when the query fails.
    bool column(const char* sql, std::vector<std::string>& out) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(_db, sql, -1, &statement, nullptr) != SQLITE_OK) return false;
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            out.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
        sqlite3_finalize(statement);
        return rc == SQLITE_DONE;
    }

private:
    sqlite3* _db = nullptr;
    int _rc = SQLITE_ERROR;
};

fs::path aside_name(const fs::path& file) {
    for (int n = 1;; ++n) {
        fs::path candidate = file;
        candidate += ".unreadable-" + std::to_string(n);
        std::error_code ec;
        if (!fs::exists(candidate, ec)) return candidate;
    }
}

}  // namespace

std::string database_problem(const fs::path& file, const std::vector<std::string>& tables) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return "missing";
    ReadOnlyDb db(file);
    if (!db.open()) return db.message();
    std::vector<std::string> check;
    if (!db.column("PRAGMA quick_check(1);", check)) return db.message();
    if (check.empty() || check[0] != "ok")
        return "damaged (" + (check.empty() ? std::string("no check") : check[0]) + ")";
    std::vector<std::string> names;
    if (!db.column("SELECT name FROM sqlite_master WHERE type = 'table';", names)) return db.message();
    const std::set<std::string> present(names.begin(), names.end());
    for (const std::string& table : tables)
        if (!present.contains(table)) return "no table \"" + table + "\"";
    return "";
}

DatabaseGuardResult guard_databases(const fs::path& data_dir, const fs::path& assets_dir) {
    DatabaseGuardResult result;
    for (const DatabaseFile& db : database_files()) {
        const fs::path installed = data_dir / db.name;
        const fs::path packaged = assets_dir / db.name;
        const std::string packaged_problem = database_problem(packaged, db.tables);
        if (!packaged_problem.empty())
            engine::log::error("Packaged database " + packaged.string() + " is not usable: " + packaged_problem);

        std::error_code ec;
        bool installed_usable = false;
        if (fs::exists(installed, ec)) {
            const std::string problem = database_problem(installed, db.tables);
            if (problem.empty()) {
                installed_usable = true;
            } else {
                const fs::path aside = aside_name(installed);
                fs::rename(installed, aside, ec);
                if (ec) {
                    result.ok = false;
                    result.error = "database " + installed.string() + " is not usable (" + problem +
                                   ") and cannot be moved aside: " + ec.message();
                    engine::log::error(result.error);
                    return result;
                }
                engine::log::error("Database " + installed.string() + " is not usable (" + problem +
                                   "); kept aside as " + aside.string() + ", a fresh copy comes from the package");
                result.kept_aside.push_back(aside);
            }
        }
        if (!installed_usable && !packaged_problem.empty()) {
            result.ok = false;
            result.error = "no usable copy of the database \"" + std::string(db.name) + "\" (packaged " +
                           packaged.string() + ": " + packaged_problem + ")";
            return result;
        }
        if (installed_usable && std::string_view(db.name) == "game_world") {
            ReadOnlyDb world(installed);
            std::vector<std::string> rows;
            const std::string sql =
                "SELECT id FROM meta WHERE id = " + std::to_string(Vesper::SDBMigrationInfo::ID) + ";";
            if (world.column(sql.c_str(), rows) && rows.empty())
                engine::log::error("Database " + installed.string() +
                                   " has no migration record: it is kept as installed and never replaced by an update");
        }
    }
    return result;
}

}  // namespace app

#include "app/boot/content_check.h"

#include <sqlite3.h>

#include <map>
#include <set>

#include <nlohmann/json.hpp>

namespace app {
namespace {

// A read-only connection that reads rows as (id, text or nothing for NULL).
class Reader {
public:
    explicit Reader(const std::filesystem::path& file) {
        if (sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr) != SQLITE_OK) {
            sqlite3_close_v2(_db);
            _db = nullptr;
        }
    }
    ~Reader() { sqlite3_close_v2(_db); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    bool ok() const { return _db != nullptr; }

    // Every row of `table`; false when it cannot be read.
    bool rows(const std::string& table, std::map<long long, std::optional<std::string>>& out) const {
        sqlite3_stmt* statement = nullptr;
        const std::string sql = "SELECT id, json FROM \"" + table + "\";";
        int rc = sqlite3_prepare_v2(_db, sql.c_str(), -1, &statement, nullptr);
        if (rc == SQLITE_OK) {
            while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
                const unsigned char* text = sqlite3_column_text(statement, 1);
                const int bytes = sqlite3_column_bytes(statement, 1);
                out[sqlite3_column_int64(statement, 0)] =
                    text ? std::optional<std::string>(
                               std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes)))
                         : std::nullopt;
            }
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        }
        sqlite3_finalize(statement);
        return rc == SQLITE_OK;
    }

private:
    sqlite3* _db = nullptr;
};

using Rows = std::map<long long, std::optional<std::string>>;

std::string row_name(const std::string& table, long long id) {
    return "row " + std::to_string(id) + " of table " + table;
}

}  // namespace

std::optional<std::string> content_problem(const std::filesystem::path& installed,
                                           const std::filesystem::path& packaged, const ContentTables& tables) {
    const Reader copy(installed), original(packaged);
    if (!copy.ok() || !original.ok()) return std::nullopt;
    std::map<std::string, Rows> read;
    std::set<std::string> names(tables.required.begin(), tables.required.end());
    names.insert(tables.parsed.begin(), tables.parsed.end());
    if (!tables.levels.empty()) names.insert(tables.levels);
    for (const std::string& table : names)
        if (!copy.rows(table, read[table])) return std::nullopt;

    for (const std::string& table : tables.required) {
        Rows wanted;
        if (!original.rows(table, wanted)) return std::nullopt;
        for (const auto& [id, text] : wanted)
            if (!read[table].contains(id)) return row_name(table, id) + " is missing";
    }
    for (const std::string& table : tables.parsed)
        for (const auto& [id, text] : read[table]) {
            if (!text) return row_name(table, id) + " is NULL";
            if (table == tables.levels && text->size() > tables.max_level_bytes)
                return row_name(table, id) + " is " + std::to_string(text->size()) + " bytes, more than " +
                       std::to_string(tables.max_level_bytes);
            if (!nlohmann::json::accept(*text)) return row_name(table, id) + " is not valid JSON";
        }
    if (tables.level_list_id != 0) {
        const auto list = read["data"].find(tables.level_list_id);
        if (list == read["data"].end() || !list->second) return "the level list is missing";
        const nlohmann::json parsed = nlohmann::json::parse(*list->second, nullptr, false);
        if (!parsed.is_object() || !parsed.contains("items") || !parsed["items"].is_array() || parsed["items"].empty())
            return "the level list names no levels";
        for (const nlohmann::json& item : parsed["items"]) {
            if (!item.is_number_unsigned()) return "the level list holds " + item.dump() + ", not a level id";
            const long long id = static_cast<long long>(item.get<uint64_t>());
            if (!read[tables.levels].contains(id))
                return "level " + std::to_string(id) + " of the level list has no row";
        }
    }
    return std::nullopt;
}

}  // namespace app

#include "framework/store/db_builder.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/atomic_file.h"
#include "engine/core/json_text.h"
#include "framework/ids/xxhash.h"
#include "framework/store/sdb_migration_info.h"

namespace Vesper {
namespace {

namespace fs = std::filesystem;
using engine::Json;

struct Row {
    uint32_t id = 0;
    std::optional<std::string> json;  // nullopt: NULL
    std::string where;                // "file: row n" for messages
};

struct Table {
    std::string name;
    std::vector<Row> rows;
};

bool ends_with(std::string_view s, std::string_view suffix) { return s.ends_with(suffix); }

bool is_name_member(std::string_view key) {
    return key == "id" || key == "hash" || ends_with(key, "_id") || ends_with(key, "_hash");
}

bool is_plain_identifier(std::string_view name) {
    if (name.empty() || name.size() > 64 || name.starts_with("sqlite_")) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        if (!letter && !(i > 0 && c >= '0' && c <= '9')) return false;
    }
    return true;
}

bool hidden(const fs::path& p) { return p.filename().string().starts_with("."); }

[[noreturn]] void fail(const std::string& message) { throw DbBuildError(message); }

// `where`: member "`member`": `what`. Built only when it fails, not for every member read.
[[noreturn]] void fail_member(const std::string& where, std::string_view member, std::string_view what) {
    std::string message = where;
    message.append(": member \"").append(member).append("\": ").append(what);
    fail(message);
}

Json name_hash(const Json& name, const std::string& where, std::string_view member) {
    const std::string text = name.get<std::string>();
    if (text.empty()) fail_member(where, member, "empty name");
    return XXHash::of(text);
}

void resolve(Json& node, const std::string& where, const std::string& member);

void resolve_member(Json& value, const std::string& key, const std::string& where, const std::string& member) {
    if (is_name_member(key) && value.is_string()) {
        value = name_hash(value, where, member);
    } else if (key == "items" && value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i) {
            const std::string element = member + "[" + std::to_string(i) + "]";
            if (value[i].is_string())
                value[i] = name_hash(value[i], where, element);
            else
                resolve(value[i], where, element);
        }
    } else if (ends_with(key, "Json") && (value.is_object() || value.is_array())) {
        resolve(value, where, member);
        value = value.dump();
    } else if (ends_with(key, "Json") && !value.is_string() && !value.is_null()) {
        fail(where + ": member \"" + member + "\": expected an object, an array or JSON text");
    } else {
        resolve(value, where, member);
    }
}

void resolve(Json& node, const std::string& where, const std::string& member) {
    if (node.is_object()) {
        for (auto& [key, value] : node.items()) {
            std::string path = member;
            if (!path.empty()) path += '.';
            path += key;
            resolve_member(value, key, where, path);
        }
    } else if (node.is_array()) {
        for (size_t i = 0; i < node.size(); ++i) resolve(node[i], where, member + "[" + std::to_string(i) + "]");
    }
}

uint32_t row_id(const Json& id, const std::string& where) {
    if (id.is_string()) return name_hash(id, where, "id").get<uint32_t>();
    if (id.is_number_unsigned() && id.get<uint64_t>() <= std::numeric_limits<uint32_t>::max())
        return static_cast<uint32_t>(id.get<uint64_t>());
    if (id.is_number_integer() && id.get<int64_t>() >= 0 && id.get<int64_t>() <= std::numeric_limits<uint32_t>::max())
        return static_cast<uint32_t>(id.get<int64_t>());
    fail(where + ": member \"id\": expected a name or a number from 0 to 4294967295");
}

Row read_row(const Json& source, const std::string& where) {
    if (!source.is_object()) fail(where + ": a row is an object {\"id\": ..., \"json\": ...}");
    for (const auto& [key, value] : source.items())
        if (key != "id" && key != "json") fail_member(where, key, "unknown (a row has \"id\" and \"json\")");
    if (!source.contains("id")) fail(where + ": member \"id\": missing");
    Row row;
    row.where = where;
    row.id = row_id(source["id"], where);
    if (source.contains("json")) {
        const Json& json = source["json"];
        if (json.is_string())
            row.json = json.get<std::string>();
        else if (json.is_object() || json.is_array())
            row.json = resolve_names(json, where).dump(4);
        else if (!json.is_null())
            fail(where + ": member \"json\": expected a record object, JSON text or null");
    }
    return row;
}

Json parse_file(const fs::path& file) {
    std::string text, error;
    if (!engine::read_whole_file(file, text, error)) fail(error);
    std::optional<Json> json = engine::parse_json(text, error);
    if (!json) fail(file.string() + ": " + error);
    return std::move(*json);
}

std::vector<fs::path> sorted_entries(const fs::path& dir) {
    std::vector<fs::path> entries;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (!hidden(it->path())) entries.push_back(it->path());
    if (ec) fail(dir.string() + ": " + ec.message());
    std::sort(entries.begin(), entries.end());
    return entries;
}

Table read_table(const fs::path& entry) {
    Table table;
    std::error_code ec;
    const bool folder = fs::is_directory(entry, ec);
    table.name = folder ? entry.filename().string() : entry.stem().string();
    if (!is_plain_identifier(table.name))
        fail(entry.string() + ": table name \"" + table.name + "\" is not a plain identifier");
    if (folder) {
        for (const fs::path& file : sorted_entries(entry))
            if (file.extension() == ".json" && fs::is_regular_file(file, ec))
                table.rows.push_back(read_row(parse_file(file), file.string()));
    } else {
        const Json rows = parse_file(entry);
        if (!rows.is_array()) fail(entry.string() + ": a table file holds an array of rows");
        for (size_t i = 0; i < rows.size(); ++i)
            table.rows.push_back(read_row(rows[i], entry.string() + ": row " + std::to_string(i + 1)));
    }
    std::map<uint32_t, const Row*> seen;
    for (const Row& row : table.rows) {
        auto [it, fresh] = seen.emplace(row.id, &row);
        if (!fresh)
            fail(row.where + ": member \"id\": id " + std::to_string(row.id) + " already used by " + it->second->where);
    }
    return table;
}

void set_app_version(std::vector<Table>& tables, const std::string& version) {
    for (Table& table : tables) {
        if (table.name != "meta") continue;
        for (Row& row : table.rows) {
            if (row.id != SDBMigrationInfo::ID) continue;
            Json record = row.json ? Json::parse(*row.json, nullptr, false) : Json::object();
            if (!record.is_object()) fail(row.where + ": member \"json\": the migration record is not an object");
            record["version"] = version;
            row.json = record.dump(4);
        }
    }
}

// An in-memory database whose bytes are written out whole.
class MemoryDb {
public:
    MemoryDb() {
        if (sqlite3_open(":memory:", &_db) != SQLITE_OK) fail("cannot open an in-memory database");
    }
    ~MemoryDb() { sqlite3_close(_db); }
    MemoryDb(const MemoryDb&) = delete;
    MemoryDb& operator=(const MemoryDb&) = delete;

    void exec(const std::string& sql, const std::string& where) {
        char* message = nullptr;
        if (sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            const std::string text = message ? message : sqlite3_errmsg(_db);
            sqlite3_free(message);
            fail(where + ": " + text);
        }
    }
    void insert(const std::string& table, const Row& row) {
        sqlite3_stmt* statement = nullptr;
        const std::string sql = "INSERT INTO " + table + " (id, json) VALUES(@id, @json);";
        sqlite3_prepare_v2(_db, sql.c_str(), -1, &statement, nullptr);
        std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> guard(statement, sqlite3_finalize);
        sqlite3_bind_int64(statement, 1, static_cast<sqlite3_int64>(row.id));
        if (row.json) sqlite3_bind_text64(statement, 2, row.json->data(), row.json->size(), SQLITE_STATIC, SQLITE_UTF8);
        if (sqlite3_step(statement) != SQLITE_DONE) fail(row.where + ": " + sqlite3_errmsg(_db));
    }
    std::string bytes() {
        sqlite3_int64 size = 0;
        unsigned char* data = sqlite3_serialize(_db, "main", &size, 0);
        if (!data) fail("cannot serialize the database");
        std::string out(reinterpret_cast<const char*>(data), static_cast<size_t>(size));
        sqlite3_free(data);
        return out;
    }

private:
    sqlite3* _db = nullptr;
};

}  // namespace

Json resolve_names(Json record, const std::string& where) {
    resolve(record, where, "");
    return record;
}

void build_database(const fs::path& database_dir, const fs::path& out_file,
                    const std::optional<std::string>& app_version) {
    std::vector<Table> tables;
    std::set<std::string> names;
    std::error_code ec;
    for (const fs::path& entry : sorted_entries(database_dir)) {
        if (!fs::is_directory(entry, ec) && entry.extension() != ".json") continue;
        Table table = read_table(entry);
        if (!names.insert(table.name).second)
            fail(entry.string() + ": table \"" + table.name + "\" is given both as a file and as a folder");
        tables.push_back(std::move(table));
    }
    if (app_version) set_app_version(tables, *app_version);

    MemoryDb db;
    db.exec("BEGIN;", out_file.string());
    for (const Table& table : tables) {
        db.exec("CREATE TABLE " + table.name + " (id INTEGER PRIMARY KEY, json TEXT);", database_dir.string());
        for (const Row& row : table.rows) db.insert(table.name, row);
    }
    db.exec("COMMIT;", out_file.string());

    std::string error;
    if (!engine::write_file_atomically(out_file, db.bytes(), error)) fail(error);
}

std::vector<fs::path> build_databases(const fs::path& source_dir, const fs::path& out_dir,
                                      const std::optional<std::string>& app_version) {
    std::error_code ec;
    if (!fs::is_directory(source_dir, ec)) fail(source_dir.string() + ": not a folder");
    fs::create_directories(out_dir, ec);
    if (ec) fail(out_dir.string() + ": " + ec.message());
    std::vector<fs::path> written;
    for (const fs::path& entry : sorted_entries(source_dir)) {
        if (!fs::is_directory(entry, ec)) continue;
        const fs::path out_file = out_dir / entry.filename();
        build_database(entry, out_file, app_version);
        written.push_back(out_file);
    }
    return written;
}

Json dump_database(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) fail(file.string() + ": no such file");
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close);
    if (rc != SQLITE_OK) fail(file.string() + ": " + sqlite3_errmsg(raw));

    auto query = [&](const std::string& sql, const std::string& where, auto&& on_row) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db.get(), sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            fail(where + ": " + sqlite3_errmsg(db.get()));
        std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> guard(statement, sqlite3_finalize);
        int step;
        while ((step = sqlite3_step(statement)) == SQLITE_ROW) on_row(statement);
        if (step != SQLITE_DONE) fail(where + ": " + sqlite3_errmsg(db.get()));
    };
    auto text = [](sqlite3_stmt* s, int column) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
        return t ? std::string(t, static_cast<size_t>(sqlite3_column_bytes(s, column))) : std::string();
    };

    std::vector<std::string> tables;
    query("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name;", file.string(),
          [&](sqlite3_stmt* s) { tables.push_back(text(s, 0)); });
    Json out = Json::object();
    for (const std::string& table : tables) {
        if (!is_plain_identifier(table)) fail(file.string() + ": table \"" + table + "\" is not a plain identifier");
        Json rows = Json::array();
        query("SELECT id, json FROM " + table + " ORDER BY id;", file.string() + ": table " + table,
              [&](sqlite3_stmt* s) {
                  Json row = Json::object();
                  row["id"] = sqlite3_column_int64(s, 0);
                  if (sqlite3_column_type(s, 1) == SQLITE_NULL) {
                      row["json"] = nullptr;
                  } else {
                      const std::string stored = text(s, 1);
                      Json parsed = Json::parse(stored, nullptr, false);
                      row["json"] = !parsed.is_discarded() && parsed.is_structured() ? std::move(parsed) : Json(stored);
                  }
                  rows.push_back(std::move(row));
              });
        out[table] = std::move(rows);
    }
    return out;
}

}  // namespace Vesper

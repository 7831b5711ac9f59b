#pragma once
// Builds the packaged SQLite files from text sources, and dumps them back in the same form.
//
// Sources: one folder per database (its name is the file name, no extension). In it, a table is either
// `<table>.json` holding an array of rows or a folder `<table>/` of JSON files holding one row each. A row
// is {"id": ..., "json": ...}; "json" is the record object (stored as its record JSON text, indented by four
// spaces, members in the order written), a string (stored as is) or null. Names instead of numbers: a
// string in a member named `id` or `hash`, or ending in `_id` or `_hash`, or in an `items` array, becomes
// its name hash (so does a row's own "id"); a member whose name ends in `Json` written as an object or
// array is stored as its JSON text. Every table is (id INTEGER PRIMARY KEY, json TEXT).
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/record.h"

namespace Vesper {

// A source or file that cannot be used; the message names the file, the row and the member.
class DbBuildError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Builds every database folder of `source_dir` into `out_dir` (created when missing). With `app_version`,
// the migration record (table `meta`, id SDBMigrationInfo::ID) gets that `version`. Returns the files
// written. Each file is written whole through a temp file and a rename.
std::vector<std::filesystem::path> build_databases(const std::filesystem::path& source_dir,
                                                   const std::filesystem::path& out_dir,
                                                   const std::optional<std::string>& app_version = std::nullopt);

// Builds one database folder into `out_file`.
void build_database(const std::filesystem::path& database_dir, const std::filesystem::path& out_file,
                    const std::optional<std::string>& app_version = std::nullopt);

// Every table of the SQLite file, in source form with ids as numbers:
// {"<table>": [{"id": 123, "json": {...}}, ...], ...}, tables by name, rows by id.
engine::Json dump_database(const std::filesystem::path& file);

// The record JSON of `record` with the name rules above applied, as it would be stored. `where` prefixes
// error messages.
engine::Json resolve_names(engine::Json record, const std::string& where);

}  // namespace Vesper

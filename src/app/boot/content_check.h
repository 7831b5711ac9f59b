#pragma once
// Whether the installed copy of a packaged, read-only database holds what the game reads from it: the rows
// the package has, each with JSON text that parses, levels within their size cap, and a row for every
// level the level list names. A copy that fails is replaced from the package (its progress lives elsewhere).
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct ContentTables {
    // Tables whose every packaged row the copy must have too.
    std::vector<std::string> required;
    // Tables whose rows must each hold parsable JSON.
    std::vector<std::string> parsed;
    // The table of levels and the largest level text, when the database has levels (empty otherwise).
    std::string levels;
    std::size_t max_level_bytes = 0;
    // The row (in table "data") listing the levels by id; 0 for none.
    long long level_list_id = 0;
};

// The first problem with the sound database `installed` against the sound `packaged` one; nothing when its
// content is usable, or when either cannot be read (the file checks report that).
std::optional<std::string> content_problem(const std::filesystem::path& installed,
                                           const std::filesystem::path& packaged, const ContentTables& tables);

}  // namespace app

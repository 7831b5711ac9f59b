#include "data_folder_fixture.h"

#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include "engine/core/atomic_file.h"

namespace testing_support {

namespace fs = std::filesystem;

ProcessRun play(const fs::path& data, const std::string& extra) {
    return run_process(std::string(FANGWICK_GAME_PATH) + " --headless --frames 2 --data-dir '" + data.string() +
                       "' --package '" + FANGWICK_TEST_PACKAGE_DIR + "' " + extra);
}

int session_number(const fs::path& data) {
    sqlite3* db = nullptr;
    int result = -1;
    if (sqlite3_open_v2((data / "game_world_state").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT json FROM state WHERE id = 1490509291;", -1, &statement, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            const nlohmann::json player = nlohmann::json::parse(text ? text : "", nullptr, false);
            if (player.is_object() && player.contains("session_number")) result = player["session_number"];
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

std::map<std::string, std::string> folder_contents(const fs::path& dir) {
    std::map<std::string, std::string> contents;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        std::string bytes = "<folder>", error;
        if (!entry.is_directory()) engine::read_whole_file(entry.path(), bytes, error);
        contents[entry.path().filename().string()] = bytes;
    }
    return contents;
}

bool has_entry_named(const fs::path& dir, const std::string& fragment) {
    for (const fs::directory_entry& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace testing_support

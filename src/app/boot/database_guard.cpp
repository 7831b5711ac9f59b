#include "app/boot/database_guard.h"

#include "app/boot/check_stamps.h"
#include "app/boot/content_check.h"
#include "app/boot/database_check.h"
#include "engine/core/atomic_file.h"
#include "engine/core/log.h"
#include "framework/ids/slevel_id_list.h"
#include "framework/store/database_side_files.h"
#include "framework/store/sdb_migration_info.h"
#include "world/level_limits.h"

namespace app {

namespace {

namespace fs = std::filesystem;

struct DatabaseFile {
    const char* name;
    std::vector<std::string> tables;
    // For the copies of packaged content the game only reads: what their content must hold.
    std::optional<ContentTables> content;
};

const std::vector<DatabaseFile>& database_files() {
    static const std::vector<DatabaseFile> files{
        {"vesper",
         {"session", "meta"},
         ContentTables{.required = {"session", "meta"},
                       .parsed = {"session", "meta"},
                       .levels = "",
                       .max_level_bytes = 0,
                       .level_list_id = 0}},
        // A world built without a migration record is kept as installed: its meta rows need not match.
        {"game_world",
         {"meta", "data", "levels"},
         ContentTables{.required = {"data", "levels"},
                       .parsed = {"meta", "data", "levels"},
                       .levels = "levels",
                       .max_level_bytes = Vesper::World::LevelLimits::MAX_RECORD_BYTES,
                       .level_list_id = Vesper::SLevelIdList::ID}},
        // Progress: never replaced for its content.
        {"game_world_state", {"state"}, std::nullopt},
    };
    return files;
}

// The caller reports the error as the start-up's fatal line.
DatabaseGuardResult stop(DatabaseGuardResult result, std::string error) {
    result.ok = false;
    result.error = std::move(error);
    return result;
}

std::string folder_cannot_be_used(const fs::path& data_dir, const std::string& name, const std::string& why) {
    return "the data folder " + data_dir.string() + " cannot be used: " + name + ": " + why;
}

}  // namespace

DatabaseGuardResult guard_databases(const fs::path& data_dir, const fs::path& assets_dir,
                                    const DatabaseGuardOptions& options) {
    DatabaseGuardResult result;
    const fs::path stamps_file = data_dir / CHECK_STAMPS_FILE;
    const CheckStamps stamps = CheckStamps::read(stamps_file, FANGWICK_VERSION);
    CheckStamps sound;  // what this start found sound, for the next
    const int64_t now = options.now_ns.value_or(real_time_ns());
    for (const DatabaseFile& db : database_files()) {
        const fs::path installed = data_dir / db.name;
        const fs::path packaged = assets_dir / db.name;
        // Taken before the check: a change made while it runs gives the file another identity.
        const std::optional<FileIdentity> packaged_identity = database_identity(packaged);
        const bool packaged_unchanged = stamps.matches(packaged, packaged_identity);
        const DatabaseCheck packaged_check =
            packaged_unchanged ? DatabaseCheck{}
                               : check_database(packaged, db.tables, CheckAccess::ReadOnly, options.busy_timeout);
        if (packaged_check.condition == DatabaseCondition::Sound)
            sound.add(packaged, packaged_identity, now);
        else
            engine::log::error("Packaged database " + packaged.string() + " is not usable: " + packaged_check.detail);

        // The player's progress is checked at every start; a copy of packaged content only when it or its
        // packaged original changed since a check found both sound.
        const std::optional<FileIdentity> installed_identity = db.content ? database_identity(installed) : std::nullopt;
        if (packaged_unchanged && stamps.matches(installed, installed_identity)) {
            sound.add(installed, installed_identity, now);
            continue;
        }
        DatabaseCheck check = check_database(installed, db.tables, CheckAccess::Recover, options.busy_timeout);
        if (check.condition == DatabaseCondition::Sound && db.content &&
            packaged_check.condition == DatabaseCondition::Sound)
            if (const std::optional<std::string> problem = content_problem(installed, packaged, *db.content))
                check = {DatabaseCondition::Damaged, *problem};
        switch (check.condition) {
            case DatabaseCondition::Sound:
            case DatabaseCondition::Missing:
                break;
            case DatabaseCondition::NotAFile:
            case DatabaseCondition::Unavailable:
                return stop(std::move(result), folder_cannot_be_used(data_dir, db.name, check.detail));
            case DatabaseCondition::Damaged: {
                std::string error;
                const std::optional<fs::path> aside = Vesper::keep_database_aside(installed, "unreadable", error);
                if (!aside)
                    return stop(std::move(result), "database " + installed.string() + " is damaged (" + check.detail +
                                                       ") and cannot be moved aside: " + error);
                engine::log::error("Database " + installed.string() + " is not usable (" + check.detail +
                                   "); kept aside as " + aside->string() + ", a fresh copy comes from the package");
                result.kept_aside.push_back(*aside);
                break;
            }
        }
        const bool installed_usable = check.condition == DatabaseCondition::Sound;
        if (!installed_usable && packaged_check.condition != DatabaseCondition::Sound)
            return stop(std::move(result), "no usable copy of the database \"" + std::string(db.name) +
                                               "\" (packaged " + packaged.string() + ": " + packaged_check.detail +
                                               ")");
        if (installed_usable && std::string_view(db.name) == "game_world" &&
            has_row(installed, "meta", Vesper::SDBMigrationInfo::ID) == false)
            engine::log::error("Database " + installed.string() +
                               " has no migration record: it is kept as installed and never replaced by an update");
        else if (installed_usable && db.content && packaged_check.condition == DatabaseCondition::Sound)
            sound.add(installed, installed_identity, now);
    }
    if (sound != stamps) {
        // Without them the next start checks everything again, as this one did.
        std::string error;
        if (!engine::write_file_atomically(stamps_file, sound.text(FANGWICK_VERSION), error))
            engine::log::info("The database check stamps are not kept: " + error);
    }
    return result;
}

}  // namespace app

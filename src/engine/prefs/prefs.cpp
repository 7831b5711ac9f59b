#include "engine/prefs/prefs.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/atomic_file.h"
#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/resources/data_dir.h"

namespace engine {

namespace {

// An unsigned number is read as unsigned: 18446744073709551615 is out of range, not -1.
std::optional<int> as_int(const nlohmann::json& value) {
    if (value.is_number_unsigned() && std::in_range<int>(value.get<uint64_t>()))
        return static_cast<int>(value.get<uint64_t>());
    if (value.is_number_integer() && !value.is_number_unsigned() && std::in_range<int>(value.get<int64_t>()))
        return static_cast<int>(value.get<int64_t>());
    return std::nullopt;
}

}  // namespace

Prefs::Prefs(std::filesystem::path file) : _file(std::move(file)) {}

bool Prefs::open(std::string& error) {
    load_once();
    error = _blocked;
    return _blocked.empty();
}

void Prefs::load_once() {
    if (_loaded) return;
    _loaded = true;
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::symlink_status(_file, ec);
    if (status.type() == std::filesystem::file_type::not_found) {
        log::info("Preferences file not found, starting empty: " + _file.string());
        return;
    }
    std::string text, why;
    if (read_whole_file(_file, text, why, MAX_FILE_BYTES)) {
        std::vector<std::string> overflowed;
        const std::optional<Json> json = parse_json_tolerating_overflow(text, why, overflowed);
        if (json && json->is_object()) {
            for (const auto& [key, value] : json->items()) {
                const std::optional<int> number = as_int(value);
                if (number)
                    _values[key] = *number;
                else
                    log::error("Preference \"" + key + "\" is not a 32-bit integer, dropped: " + _file.string());
            }
            return;
        }
        if (json) why = "not a JSON object";
        why = _file.string() + ": " + why;
    }
    keep_aside(why);
}

void Prefs::keep_aside(const std::string& why) {
    std::string error;
    const std::optional<std::filesystem::path> aside = move_file_aside(_file, "unreadable", error);
    if (aside) {
        log::error("Preferences unreadable (" + why + "); kept aside as " + aside->string() + ", starting empty");
        return;
    }
    _blocked = "the preferences file cannot be read (" + why + ") and is left as it is: " + error;
    log::error(_blocked);
}

int Prefs::get_int(std::string_view key, int default_value) {
    load_once();
    auto it = _values.find(key);
    return it == _values.end() ? default_value : it->second;
}

bool Prefs::set_int(std::string_view key, int value) {
    load_once();
    auto it = _values.find(key);
    if (it != _values.end() && it->second == value) return true;
    _values.insert_or_assign(std::string(key), value);
    return save();
}

bool Prefs::has_key(std::string_view key) {
    load_once();
    return _values.find(key) != _values.end();
}

bool Prefs::delete_key(std::string_view key) {
    load_once();
    auto it = _values.find(key);
    if (it == _values.end()) return true;
    _values.erase(it);
    return save();
}

bool Prefs::save() {
    load_once();
    if (!_blocked.empty()) {
        log::error("Preferences not saved: " + _blocked);
        return false;
    }
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : _values) json[key] = value;
    std::string error;
    if (!write_file_atomically(_file, json.dump(4) + "\n", error)) {
        log::error("Preferences not saved: " + error);
        return false;
    }
    return true;
}

}  // namespace engine

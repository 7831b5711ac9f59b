#include "engine/prefs/prefs.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/atomic_file.h"
#include "engine/core/log.h"
#include "engine/resources/data_dir.h"
#include "engine/scene/frame_loop.h"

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

void Prefs::load_once() {
    if (_loaded) return;
    _loaded = true;
    std::error_code ec;
    if (!std::filesystem::exists(_file, ec)) {
        log::info("Preferences file not found, starting empty: " + _file.string());
        return;
    }
    std::string text, error;
    if (!read_whole_file(_file, text, error, MAX_FILE_BYTES)) {
        log::error("Preferences unreadable, starting empty: " + error);
        return;
    }
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        log::error("Preferences file corrupt, starting empty: " + _file.string());
        return;
    }
    for (const auto& [key, value] : json.items()) {
        const std::optional<int> number = as_int(value);
        if (!number) {
            log::error("Preference \"" + key + "\" is not a 32-bit integer, ignored: " + _file.string());
            continue;
        }
        _values[key] = *number;
    }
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
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : _values) json[key] = value;
    std::string error;
    if (!write_file_atomically(_file, json.dump(4) + "\n", error)) {
        log::error("Preferences not saved: " + error);
        return false;
    }
    return true;
}

Prefs& prefs() {
    static std::unique_ptr<Prefs> store;
    static const bool hooked = [] {
        frame_loop().add_reset_hook([] { store.reset(); });
        return true;
    }();
    (void)hooked;
    if (!store) store = std::make_unique<Prefs>(data_dir() / "prefs.json");
    return *store;
}

}  // namespace engine

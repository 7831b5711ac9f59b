#include "ui/ui_texts.h"

#include <algorithm>

#include "engine/core/atomic_file.h"
#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/resources/package.h"
#include "world/game_context.h"

namespace Vesper::World {

namespace {

// The tables are a few hundred bytes each; anything much larger is not one.
constexpr std::size_t MAX_TABLE_BYTES = std::size_t{1} << 20;

}  // namespace

bool UITexts::is_language(std::string_view code) {
    return std::find(LANGUAGES.begin(), LANGUAGES.end(), code) != LANGUAGES.end();
}

std::filesystem::path UITexts::table_path(const std::filesystem::path& resources_dir, std::string_view code) {
    return resources_dir / "Data" / "Texts" / (std::string(code) + ".json");
}

std::optional<UITexts::Table> UITexts::read_table(const std::filesystem::path& path, std::string& error) {
    std::string bytes;
    if (!engine::read_whole_file(path, bytes, error, MAX_TABLE_BYTES)) return std::nullopt;
    std::string parse_error;
    std::optional<engine::Json> json = engine::parse_json(bytes, parse_error);
    if (!json || !json->is_object()) {
        error = path.string() + ": " + (json ? std::string("not an object of texts") : parse_error);
        return std::nullopt;
    }
    Table table;
    std::string left_out;
    for (const auto& [key, value] : json->items()) {
        if (value.is_string() && !value.get_ref<const std::string&>().empty()) {
            table.emplace(key, value.get<std::string>());
            continue;
        }
        left_out +=
            (left_out.empty() ? "" : ", ") + ("\"" + key + "\" (") + (value.is_string() ? "empty" : "not a text") + ")";
    }
    if (!left_out.empty()) error = path.string() + ": left out " + left_out;
    return table;
}

void UITexts::load(const std::filesystem::path& resources_dir, std::string_view code) {
    _loaded = true;
    _reported.clear();
    _language = ENGLISH;
    std::string error;
    std::optional<Table> english = read_table(table_path(resources_dir, ENGLISH), error);
    if (!error.empty()) engine::log::error("texts: " + error);
    _english = english.value_or(Table{});
    _texts = _english;
    if (code == ENGLISH) return;
    if (!is_language(code)) {
        engine::log::error("texts: no language \"" + std::string(code) + "\"; the interface speaks English");
        return;
    }
    error.clear();
    std::optional<Table> table = read_table(table_path(resources_dir, code), error);
    if (!error.empty()) engine::log::error("texts: " + error);
    if (!table) return;
    _texts = std::move(*table);
    _language = std::string(code);
}

const std::string& UITexts::get(std::string_view key) {
    if (auto it = _texts.find(key); it != _texts.end()) return it->second;
    const bool first_time = _reported.emplace(key).second;
    if (auto it = _english.find(key); it != _english.end()) {
#ifndef NDEBUG
        if (first_time) engine::log::info("texts: " + _language + " has no \"" + std::string(key) + "\"; in English");
#endif
        return it->second;
    }
    if (first_time) engine::log::error("texts: no text \"" + std::string(key) + "\" in any language");
    return *_reported.find(key);
}

UITexts& UITexts::current() {
    UITexts& texts = GameContext::current().texts();
    if (!texts.loaded()) texts.load(engine::package().resources_dir(), ENGLISH);
    return texts;
}

std::string UITexts::text(std::string_view key) { return current().get(key); }

}  // namespace Vesper::World

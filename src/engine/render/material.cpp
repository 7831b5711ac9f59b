#include "engine/render/material.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>

namespace engine {
namespace {

struct PropertyNames {
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
};

PropertyNames& property_names() {
    static PropertyNames table;
    return table;
}

template <class V>
const V* find_value(const std::vector<std::pair<int, V>>& values, int id) {
    for (const auto& [key, value] : values)
        if (key == id) return &value;
    return nullptr;
}

template <class V>
void store_value(std::vector<std::pair<int, V>>& values, int id, V value) {
    for (auto& [key, stored] : values)
        if (key == id) {
            stored = value;
            return;
        }
    values.emplace_back(id, value);
}

}  // namespace

int Material::property_id(std::string_view name) {
    PropertyNames& table = property_names();
    std::string key(name);
    if (auto it = table.ids.find(key); it != table.ids.end()) return it->second;
    const int id = static_cast<int>(table.names.size());
    table.names.push_back(key);
    table.ids.emplace(std::move(key), id);
    return id;
}

const std::string& Material::property_name(int id) {
    const PropertyNames& table = property_names();
    assert(id >= 0 && id < static_cast<int>(table.names.size()) && "property id was not made by property_id");
    return table.names[static_cast<size_t>(id)];
}

int Material::main_color_id() {
    static const int id = property_id("_Color");
    return id;
}

Color Material::color() const {
    const Color* c = find_value(_colors, main_color_id());
    return c ? *c : Color::white();
}

Color Material::get_color(int id) const {
    const Color* c = find_value(_colors, id);
    if (c) return *c;
    return id == main_color_id() ? Color::white() : Color::clear();
}

void Material::set_color(int id, Color color) { store_value(_colors, id, color); }

bool Material::has_color(int id) const { return find_value(_colors, id) != nullptr; }

float Material::get_float(int id) const {
    const float* f = find_value(_floats, id);
    return f ? *f : 0.0f;
}

void Material::set_float(int id, float value) { store_value(_floats, id, value); }

bool Material::has_float(int id) const { return find_value(_floats, id) != nullptr; }

void Material::enable_keyword(std::string_view keyword) {
    if (!is_keyword_enabled(keyword)) _keywords.emplace_back(keyword);
}

void Material::disable_keyword(std::string_view keyword) {
    std::erase_if(_keywords, [&](const std::string& k) { return k == keyword; });
}

bool Material::is_keyword_enabled(std::string_view keyword) const {
    return std::find(_keywords.begin(), _keywords.end(), keyword) != _keywords.end();
}

}  // namespace engine

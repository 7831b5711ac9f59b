#include "engine/render/sprite_catalogue.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/atomic_file.h"
#include "engine/core/log.h"
#include "engine/render/shapes_page.h"
#include "engine/resources/resource_path.h"

namespace engine {

namespace {

using nlohmann::json;

bool finite_numbers(const json& array, size_t count) {
    if (!array.is_array() || array.size() != count) return false;
    for (const json& v : array)
        if (!v.is_number() || !std::isfinite(v.get<double>())) return false;
    return true;
}

SpriteFrame flat_frame(std::string_view name, Vec2 size, Vec2 pivot, float ppu) {
    SpriteFrame f;
    f.page = SHAPES_PAGE;
    f.uv = rounded_shape_uv();
    f.size = size;
    f.pivot = pivot;
    f.pixels_per_unit = ppu;
    f.flat = true;
    f.flat_color = flat_color_for(name);
    return f;
}

// One sprite entry; false with `why` when a field is malformed.
// The member `key` of `object`, or null: read in place, never copied.
const json& member(const json& object, const char* key) {
    static const json none;
    const auto it = object.find(key);
    return it == object.end() ? none : *it;
}

bool read_frame(const std::string& name, const json& entry, const std::vector<AtlasPage>& pages, SpriteFrame& out,
                std::string& why) {
    if (!entry.is_object()) {
        why = "not an object";
        return false;
    }
    Vec2 pivot{0.5f, 0.5f};
    if (entry.contains("pivot")) {
        if (!finite_numbers(entry["pivot"], 2)) {
            why = "pivot needs two numbers";
            return false;
        }
        pivot = {entry["pivot"][0].get<float>(), entry["pivot"][1].get<float>()};
    }
    float ppu = 100.0f;
    if (entry.contains("pixels_per_unit")) {
        const json& p = entry["pixels_per_unit"];
        if (!p.is_number() || !std::isfinite(p.get<double>()) || p.get<double>() <= 0.0) {
            why = "pixels_per_unit needs a positive number";
            return false;
        }
        ppu = p.get<float>();
    }
    if (!entry.contains("page")) {
        const json& size = member(entry, "size");
        if (!finite_numbers(size, 2) || size[0].get<double>() <= 0.0 || size[1].get<double>() <= 0.0) {
            why = "a sprite without a page needs a positive size";
            return false;
        }
        out = flat_frame(name, {size[0].get<float>(), size[1].get<float>()}, pivot, ppu);
        return true;
    }
    const json& page = entry["page"];
    if (!page.is_number_integer() || page.get<int64_t>() < 1 ||
        page.get<int64_t>() > static_cast<int64_t>(pages.size())) {
        why = "page is not one of the index's pages";
        return false;
    }
    const json& rect = member(entry, "rect");
    if (!finite_numbers(rect, 4) || rect[2].get<double>() <= 0.0 || rect[3].get<double>() <= 0.0) {
        why = "rect needs x, y, width, height";
        return false;
    }
    const AtlasPage& p = pages[static_cast<size_t>(page.get<int64_t>() - 1)];
    const float x = rect[0].get<float>(), y = rect[1].get<float>(), w = rect[2].get<float>(), h = rect[3].get<float>();
    if (x < 0 || y < 0 || x + w > static_cast<float>(p.width) || y + h > static_cast<float>(p.height)) {
        why = "rect lies outside its page";
        return false;
    }
    out.page = static_cast<int>(page.get<int64_t>());
    out.uv = {x / static_cast<float>(p.width), y / static_cast<float>(p.height), w / static_cast<float>(p.width),
              h / static_cast<float>(p.height)};
    out.size = {w, h};
    out.pivot = pivot;
    out.pixels_per_unit = ppu;
    out.flat = false;
    out.flat_color = Color32{255, 255, 255, 255};
    if (entry.contains("opaque")) {
        if (!entry["opaque"].is_boolean()) {
            why = "opaque needs true or false";
            return false;
        }
        out.opaque = entry["opaque"].get<bool>();
    }
    if (entry.contains("core")) {
        const json& core = entry["core"];
        if (!finite_numbers(core, 4) || core[0].get<double>() < 0.0 || core[1].get<double>() < 0.0 ||
            core[2].get<double>() <= 0.0 || core[3].get<double>() <= 0.0 ||
            core[0].get<double>() + core[2].get<double>() > w || core[1].get<double>() + core[3].get<double>() > h) {
            why = "core needs x, y, width, height inside the sprite";
            return false;
        }
        // Kept a texel inside on every side: a quad drawn at any scale then samples only opaque texels
        // where it shows the core, whatever the rounding of its page coordinates.
        const float cw = core[2].get<float>() - 2.0f, ch = core[3].get<float>() - 2.0f;
        if (cw > 0.0f && ch > 0.0f)
            out.core = {(x + core[0].get<float>() + 1.0f) / static_cast<float>(p.width),
                        (y + core[1].get<float>() + 1.0f) / static_cast<float>(p.height),
                        cw / static_cast<float>(p.width), ch / static_cast<float>(p.height)};
    }
    if (entry.contains("border")) {
        if (!finite_numbers(entry["border"], 4)) {
            why = "border needs left, bottom, right, top";
            return false;
        }
        for (size_t i = 0; i < 4; ++i) out.border[i] = std::max(0.0f, entry["border"][i].get<float>());
    }
    return true;
}

}  // namespace

Color32 flat_color_for(std::string_view name) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (const char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    // A hue from the hash, at a soft saturation and a high value: light, friendly, never near black.
    const float hue = static_cast<float>(h % 360u) / 60.0f;
    const float s = 0.45f, v = 0.92f;
    const float c = v * s;
    const float x = c * (1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f));
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
        case 0:
            r = c, g = x;
            break;
        case 1:
            r = x, g = c;
            break;
        case 2:
            g = c, b = x;
            break;
        case 3:
            g = x, b = c;
            break;
        case 4:
            r = x, b = c;
            break;
        default:
            r = c, b = x;
            break;
    }
    const float m = v - c;
    return Color32::from({r + m, g + m, b + m, 1.0f});
}

bool SpriteCatalogue::load(const std::filesystem::path& index_file) {
    std::string text, error;
    if (!read_whole_file(index_file, text, error)) {
        log::error("sprite catalogue " + index_file.string() + ": " + error + "; every sprite is drawn flat");
        return false;
    }
    return load_text(text, index_file.parent_path(), index_file.string());
}

bool SpriteCatalogue::load_text(std::string_view text, const std::filesystem::path& page_dir,
                                const std::string& source) {
    _frames.clear();
    _pages.clear();
    const json j = json::parse(text, nullptr, false);
    if (!j.is_object() || !member(j, "sprites").is_object()) {
        log::error("sprite catalogue " + source + ": not an index with \"sprites\"; every sprite is drawn flat");
        return false;
    }
    static const json no_pages = json::array();
    const json& pages = member(j, "pages").is_array() ? member(j, "pages") : no_pages;
    for (const json& page : pages) {
        if (!page.is_object() || !member(page, "file").is_string() || !finite_numbers(member(page, "size"), 2)) {
            log::error("sprite catalogue " + source + ": a page needs a file and a size; every sprite is drawn flat");
            return false;
        }
        if (!is_safe_relative_path(page["file"].get<std::string>())) {
            log::error("sprite catalogue " + source + ": page file \"" + page["file"].get<std::string>() +
                       "\" is not a path inside the package; every sprite is drawn flat");
            return false;
        }
        const json& start = member(page, "start");
        _pages.push_back({page_dir / page["file"].get<std::string>(), page["size"][0].get<int>(),
                          page["size"][1].get<int>(), start.is_boolean() && start.get<bool>()});
    }
    const auto drawn_flat = [&](const std::string& name, const std::string& why) {
        log::error("sprite catalogue " + source + ": sprite \"" + name + "\": " + why + "; drawn flat");
    };
    for (const auto& [name, entry] : j["sprites"].items()) {
        SpriteFrame frame;
        std::string why;
        if (!read_frame(name, entry, _pages, frame, why)) {
            drawn_flat(name, why);
            frame = flat_frame(name, {100.0f, 100.0f}, {0.5f, 0.5f}, 100.0f);
        }
        const auto it = _frames.emplace(name, frame).first;
        it->second.name = it->first;
    }
    return true;
}

const SpriteFrame& SpriteCatalogue::resolve(std::string_view name) {
    auto it = _frames.find(name);
    if (it == _frames.end()) {
        const auto [reported, first] = _reported.emplace(name);
        if (first)
            log::error("sprite \"" + std::string(name) + "\" is not in the sprite catalogue; drawn as a flat shape");
        _unknown = flat_frame(name, {100.0f, 100.0f}, {0.5f, 0.5f}, 100.0f);
        _unknown.name = *reported;
        return _unknown;
    }
    if (it->second.flat && _reported.emplace(name).second)
        log::info("sprite \"" + std::string(name) + "\" has no art yet; drawn as a flat shape");
    return it->second;
}

void SpriteCatalogue::set_page_missing(int page) {
    if (page < 1 || page > static_cast<int>(_pages.size())) return;
    log::error("atlas page " + _pages[static_cast<size_t>(page - 1)].file.string() +
               " cannot be used; its sprites are drawn flat");
    // The page's line stands for its sprites: they are not named again one by one.
    for (auto& [name, frame] : _frames) {
        if (frame.flat || frame.page != page) continue;
        frame = flat_frame(name, frame.size, frame.pivot, frame.pixels_per_unit);
        frame.name = name;
        _reported.insert(name);
    }
}

}  // namespace engine
